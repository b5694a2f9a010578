# The Java toolchain and the Java libraries of the console, from Debian's
# packages: OpenJDK 17 (javac, jni.h, libjvm), Android's own org.json and the
# SQLite driver.
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -encoding UTF-8 -Xlint:all -Werror)
# FindJNI looks beside the compiler it was given.
if(NOT DEFINED JAVA_HOME)
  get_filename_component(kivo_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(JAVA_HOME "${kivo_javac}/../.." ABSOLUTE)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)

set(KIVO_JAVA_LIBRARIES
  /usr/share/java/com.android.json.jar
  /usr/share/java/sqlite-jdbc.jar)
foreach(jar IN LISTS KIVO_JAVA_LIBRARIES)
  if(NOT EXISTS ${jar})
    message(FATAL_ERROR "${jar} is missing: run tools/setup.sh")
  endif()
endforeach()

# kivo_fixture_jar(NAME DIR [INCLUDE_JARS ...]): a jar of the Java classes
# under DIR, for tests that need a class or method missing; it goes first on
# their class path. INCLUDE_JARS are compile-time only: a class built against
# one of them fails to load when the jar is absent at run time.
# The jar lands in <build>/lib/fixtures/NAME.jar.
function(kivo_fixture_jar name dir)
  cmake_parse_arguments(ARG "" "" "INCLUDE_JARS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.java)
  add_jar(${name} SOURCES ${sources} INCLUDE_JARS kivo-console ${KIVO_JAVA_LIBRARIES} ${ARG_INCLUDE_JARS}
          OUTPUT_DIR ${PROJECT_BINARY_DIR}/lib/fixtures)
endfunction()
