# SPDX-License-Identifier: MIT
# fish completion for yurn: commands, options and card names, asked of
# yurn itself (yurn __complete) so that they follow the installed program.

function __yurn_words
    yurn __complete $argv 2>/dev/null
end

# The command named on the line so far, if any.
function __yurn_command
    set -l commands (__yurn_words commands)
    for word in (commandline -opc)[2..-1]
        if contains -- $word $commands
            echo $word
            return 0
        end
    end
    return 1
end

function __yurn_wants_card
    set -l command (__yurn_command); or return 1
    test "$command" != help
end

complete -c yurn -f
complete -c yurn -n 'not __yurn_command; or test (__yurn_command) = help' -a '(__yurn_words commands)'
complete -c yurn -n '__yurn_wants_card' -a '(__yurn_words cards)'
complete -c yurn -n 'string match -q -- "-*" (commandline -ct)' -a '(__yurn_words options (__yurn_command))'
complete -c yurn -l sim -x -a '(__yurn_words sim-cards)'
complete -c yurn -l link -x -a '(__yurn_words links)'
complete -c yurn -l device -r -F
complete -c yurn -l image -r -F
complete -c yurn -s o -l output -r -F
complete -c yurn -s i -l input -r -F
complete -c yurn -s f -l file -r -F
