# build_statement.sh -- sourced by the test scripts that read what a Ninja build runs.
#
# build_statement BUILD_NINJA SUFFIX: the lines of BUILD_NINJA that set the variables
# (FLAGS, DEFINES, LINK_FLAGS ...) of the build statement whose output is SUFFIX or ends
# in "/SUFFIX".
build_statement() {
    awk -v suffix="$2" '
        /^build / {
            output = substr($0, 7, index($0, ": ") - 7)
            inside = output == suffix || substr(output, length(output) - length(suffix)) == "/" suffix
            next
        }
        inside && /^  / { print; next }
        { inside = 0 }' "$1"
}
