# Makes the class-data archive of the console's Java side (cmake -P): a short
# headless kivo-player run lists the classes its JVM loads, then the JDK's
# java dumps those classes, pre-parsed and verified, into ARCHIVE in the build
# tree. The JDK's own files are only read.
# Inputs: PLAYER, JAVA, CLASS_PATH, ARCHIVE, WORK_DIR, JVM_OPTIONS (the host's, space
# separated: the archive's heap objects are laid out for that heap).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(REMOVE ${ARCHIVE}.new)
set(class_list ${WORK_DIR}/classes.list)
# The JVM reads extra options from JAVA_TOOL_OPTIONS whoever creates it.
set(ENV{JAVA_TOOL_OPTIONS} "-XX:DumpLoadedClassList=${class_list}")
execute_process(COMMAND ${PLAYER} --headless --frames 60 --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE trained OUTPUT_QUIET ERROR_QUIET)
unset(ENV{JAVA_TOOL_OPTIONS})
if(NOT trained EQUAL 0 OR NOT EXISTS ${class_list})
  message(FATAL_ERROR "The class list run of ${PLAYER} failed (${trained})")
endif()
separate_arguments(jvm_options UNIX_COMMAND "${JVM_OPTIONS}")
execute_process(COMMAND ${JAVA} ${jvm_options} -Xshare:dump -XX:SharedClassListFile=${class_list}
                        -XX:SharedArchiveFile=${ARCHIVE}.new -cp ${CLASS_PATH}
                RESULT_VARIABLE dumped OUTPUT_VARIABLE dump_output ERROR_VARIABLE dump_output)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "Dumping the class-data archive failed:\n${dump_output}")
endif()
# Readers never see a half-written archive.
file(RENAME ${ARCHIVE}.new ${ARCHIVE})
