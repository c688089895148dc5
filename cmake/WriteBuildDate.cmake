# Run at every build (cmake -DOUTPUT=<file> -P WriteBuildDate.cmake): writes
# the C++ definition of the product's build date, touching the file only when
# the date has changed, so that a build on the same day recompiles nothing.
# SOURCE_DATE_EPOCH, when set, fixes the date for reproducible builds.
string(TIMESTAMP year "%Y")
string(TIMESTAMP month "%m")
string(TIMESTAMP day "%d")
string(REGEX REPLACE "^0" "" month "${month}")
string(REGEX REPLACE "^0" "" day "${day}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "// Written by cmake/WriteBuildDate.cmake at every build.
#include \"ui/about/BuildDate.h\"

BuildDate productBuildDate()
{
    return { ${year}, ${month}, ${day} };
}
")
