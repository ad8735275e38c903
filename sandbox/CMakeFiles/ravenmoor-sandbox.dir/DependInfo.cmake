
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/chat/sandbox/main.cpp" "sandbox/CMakeFiles/ravenmoor-sandbox.dir/main.cpp.o" "gcc" "sandbox/CMakeFiles/ravenmoor-sandbox.dir/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/DependInfo.cmake"
  "/work/wt/chat/Classes/event/schema/CMakeFiles/rv_proto.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
