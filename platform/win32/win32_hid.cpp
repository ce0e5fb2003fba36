// SPDX-License-Identifier: MIT
// HID devices through SetupDi enumeration and the HID class calls.
#include <windows.h>
#include <setupapi.h>
// The HID class headers declare C functions without saying so.
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_platform.h"

namespace yurn::platform::win32 {

namespace {

// The device path of one interface of the set, or false.
bool interface_detail_path(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& entry, std::string& path) {
  DWORD required = 0;
  SetupDiGetDeviceInterfaceDetailA(set, &entry, nullptr, 0, &required, nullptr);
  constexpr size_t kPathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
  if (required <= kPathOffset) return false;
  std::vector<unsigned char> record(required, 0);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(record.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
  if (!SetupDiGetDeviceInterfaceDetailA(set, &entry, detail, required, nullptr, nullptr)) return false;
  // The path ends at its terminator or at the end of the record.
  path.assign(detail->DevicePath, strnlen(detail->DevicePath, required - kPathOffset));
  return true;
}

}  // namespace

std::vector<std::string> Win32Platform::hid_enumerate() {
  std::vector<std::string> paths;
  GUID hid_class;
  HidD_GetHidGuid(&hid_class);
  const HDEVINFO set = SetupDiGetClassDevsA(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return paths;
  SP_DEVICE_INTERFACE_DATA entry{};
  entry.cbSize = sizeof entry;
  std::string path;
  for (DWORD index = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hid_class, index, &entry) &&
                        interface_detail_path(set, entry, path);
       ++index) {
    paths.push_back(path);
  }
  SetupDiDestroyDeviceInfoList(set);
  return paths;
}

OsHandle Win32Platform::hid_open(const char* path) {
  HANDLE device = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
  if (device == INVALID_HANDLE_VALUE) return kInvalidHandle;
  // 0 reads as "no HID reader"; keep the value clear of the reserved ones.
  device = away_from_reserved(device);
  return device == INVALID_HANDLE_VALUE ? kInvalidHandle : to_os_handle(device);
}

bool Win32Platform::hid_attributes(OsHandle device, uint16_t& vendor, uint16_t& product) {
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  if (!HidD_GetAttributes(to_handle(device), &attributes)) return false;
  vendor = attributes.VendorID;
  product = attributes.ProductID;
  return true;
}

int32_t Win32Platform::hid_feature_report_length(OsHandle device) {
  PHIDP_PREPARSED_DATA preparsed = nullptr;
  if (!HidD_GetPreparsedData(to_handle(device), &preparsed)) return 0;
  HIDP_CAPS caps{};
  const NTSTATUS status = HidP_GetCaps(preparsed, &caps);
  HidD_FreePreparsedData(preparsed);
  return status == HIDP_STATUS_SUCCESS ? caps.FeatureReportByteLength : 0;
}

bool Win32Platform::hid_set_feature(OsHandle device, const uint8_t* report, uint32_t length) {
  // The call takes a non-const buffer but does not write to it.
  return HidD_SetFeature(to_handle(device), const_cast<uint8_t*>(report), length) != FALSE;
}

bool Win32Platform::hid_get_feature(OsHandle device, uint8_t* report, uint32_t length) {
  return HidD_GetFeature(to_handle(device), report, length) != FALSE;
}

}  // namespace yurn::platform::win32
