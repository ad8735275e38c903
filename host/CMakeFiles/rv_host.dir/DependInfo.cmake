
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/chat/host/Driver.cpp" "host/CMakeFiles/rv_host.dir/Driver.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Driver.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Driver.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Driver.cpp.o.d"
  "/work/wt/chat/host/Gallery.cpp" "host/CMakeFiles/rv_host.dir/Gallery.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Gallery.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Gallery.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Gallery.cpp.o.d"
  "/work/wt/chat/host/JavaSide.cpp" "host/CMakeFiles/rv_host.dir/JavaSide.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/JavaSide.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/JavaSide.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/JavaSide.cpp.o.d"
  "/work/wt/chat/host/NodeQuery.cpp" "host/CMakeFiles/rv_host.dir/NodeQuery.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/NodeQuery.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/NodeQuery.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/NodeQuery.cpp.o.d"
  "/work/wt/chat/host/Options.cpp" "host/CMakeFiles/rv_host.dir/Options.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Options.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Options.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Options.cpp.o.d"
  "/work/wt/chat/host/Program.cpp" "host/CMakeFiles/rv_host.dir/Program.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Program.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Program.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Program.cpp.o.d"
  "/work/wt/chat/host/Script.cpp" "host/CMakeFiles/rv_host.dir/Script.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Script.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Script.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Script.cpp.o.d"
  "/work/wt/chat/host/Window.cpp" "host/CMakeFiles/rv_host.dir/Window.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Window.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/Window.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/Window.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx.cxx" "host/CMakeFiles/rv_host.dir/cmake_pch.hxx.gch" "gcc" "host/CMakeFiles/rv_host.dir/cmake_pch.hxx.gch.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/cmake_pch.hxx.gch" "gcc" "host/CMakeFiles/rv_host.dir/cmake_pch.hxx.gch.d"
  "/work/wt/chat/host/gallery/PopupStage.cpp" "host/CMakeFiles/rv_host.dir/gallery/PopupStage.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/PopupStage.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/PopupStage.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/PopupStage.cpp.o.d"
  "/work/wt/chat/host/gallery/online.cpp" "host/CMakeFiles/rv_host.dir/gallery/online.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/online.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/online.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/online.cpp.o.d"
  "/work/wt/chat/host/gallery/popup.cpp" "host/CMakeFiles/rv_host.dir/gallery/popup.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/popup.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/popup.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/popup.cpp.o.d"
  "/work/wt/chat/host/gallery/popupEffects.cpp" "host/CMakeFiles/rv_host.dir/gallery/popupEffects.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/popupEffects.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/popupEffects.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/popupEffects.cpp.o.d"
  "/work/wt/chat/host/gallery/sample.cpp" "host/CMakeFiles/rv_host.dir/gallery/sample.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/sample.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/sample.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/sample.cpp.o.d"
  "/work/wt/chat/host/gallery/shell.cpp" "host/CMakeFiles/rv_host.dir/gallery/shell.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/shell.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/shell.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/shell.cpp.o.d"
  "/work/wt/chat/host/gallery/tips.cpp" "host/CMakeFiles/rv_host.dir/gallery/tips.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/tips.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/gallery/tips.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/gallery/tips.cpp.o.d"
  "/work/wt/chat/host/sample/SampleScene.cpp" "host/CMakeFiles/rv_host.dir/sample/SampleScene.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/sample/SampleScene.cpp.o.d"
  "/work/wt/chat/host/CMakeFiles/rv_host.dir/cmake_pch.hxx" "host/CMakeFiles/rv_host.dir/sample/SampleScene.cpp.o" "gcc" "host/CMakeFiles/rv_host.dir/sample/SampleScene.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/chat/Classes/CMakeFiles/ravenmoor.dir/DependInfo.cmake"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/DependInfo.cmake"
  "/work/wt/chat/Classes/event/schema/CMakeFiles/rv_proto.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
