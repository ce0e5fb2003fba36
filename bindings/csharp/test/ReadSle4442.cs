// SPDX-License-Identifier: MIT
// A program as a Windows application would write it with Yurn32.cs, run
// under mono against libyurn_32.so: it opens yurn-sim's pseudo-terminal,
// reads and writes an SLE4442, and passes each kind of argument once
// (string, StringBuilder, byte[], ref short, a byte result).
using System;
using System.Text;

static class ReadSle4442
{
    const int Speed = 115200;
    static int failures;

    static void Check(bool ok, string what)
    {
        Console.WriteLine((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    static byte[] Filled(int size)
    {
        byte[] data = new byte[size];
        for (int i = 0; i < size; i++) data[i] = 0xEE;
        return data;
    }

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.WriteLine("usage: ReadSle4442 DEVICE");
            return 2;
        }
        StringBuilder version = new StringBuilder(32);
        Check(Yurn32.lib_ver(version) == Yurn32.YURN_OK && version.ToString() == "RDP###DRVSFT-V9.40B",
              "lib_ver: " + version);
        Check(Yurn32.cr_bcc(3, new byte[] { 0x01, 0x02, 0x04 }) == 0x07, "cr_bcc of 01 02 04");
        Check(Yurn32.StatusText(Yurn32.YURN_BAD_LENGTH) == "bad length", "StatusText(YURN_BAD_LENGTH)");
        Check(Yurn32.StatusText(-0x99) == "reader status 0x99", "StatusText(-0x99)");

        int reader = Yurn32.ic_init_dev(args[0], Speed);
        Check(reader >= 0, "ic_init_dev: " + reader);
        if (reader < 0) return 1;
        short state = -1;
        Check(Yurn32.get_status(reader, ref state) == Yurn32.YURN_OK && state != 0, "get_status: state " + state);

        byte[] data = Filled(33);
        Check(Yurn32.srd_4442(reader, 0, 32, data) == Yurn32.YURN_OK, "srd_4442(0, 32)");
        Check(data[6] == 0x81 && data[7] == 0x15, "identification bytes 81 15");
        Check(data[32] == 0xEE, "the byte after the 32 read is untouched");
        short refused = Yurn32.srd_4442(reader, 0, 257, data);
        Check(refused == Yurn32.YURN_BAD_LENGTH, "srd_4442(0, 257): " + refused + " " + Yurn32.StatusText(refused));

        Check(Yurn32.csc_4442(reader, 3, new byte[] { 0xFF, 0xFF, 0xFF }) == Yurn32.YURN_OK, "csc_4442");
        Check(Yurn32.swr_4442(reader, 32, 2, new byte[] { 0xCA, 0xFE }) == Yurn32.YURN_OK, "swr_4442(32, 2)");
        byte[] back = Filled(2);
        Check(Yurn32.srd_4442(reader, 32, 2, back) == Yurn32.YURN_OK && back[0] == 0xCA && back[1] == 0xFE,
              "srd_4442(32, 2) reads CA FE back");
        Check(Yurn32.ic_exit(reader) == Yurn32.YURN_OK, "ic_exit");
        return failures == 0 ? 0 : 1;
    }
}
