
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/chat/sandbox/Archives.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Archives.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Archives.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Archives.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Archives.cpp.o.d"
  "/work/wt/chat/sandbox/Constants.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Constants.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Constants.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Constants.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Constants.cpp.o.d"
  "/work/wt/chat/sandbox/Frame.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Frame.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Frame.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Frame.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Frame.cpp.o.d"
  "/work/wt/chat/sandbox/Player.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Player.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Player.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Player.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Player.cpp.o.d"
  "/work/wt/chat/sandbox/Rules.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Rules.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Rules.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Rules.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Rules.cpp.o.d"
  "/work/wt/chat/sandbox/SaveFile.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/SaveFile.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/SaveFile.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/SaveFile.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/SaveFile.cpp.o.d"
  "/work/wt/chat/sandbox/Server.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Server.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Server.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Server.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Server.cpp.o.d"
  "/work/wt/chat/sandbox/Starts.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Starts.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Starts.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Starts.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Starts.cpp.o.d"
  "/work/wt/chat/sandbox/Tables.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/Tables.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Tables.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/Tables.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/Tables.cpp.o.d"
  "/work/wt/chat/sandbox/World.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/World.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/World.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/World.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/World.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx.cxx" "sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx.gch" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx.gch.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx.gch" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx.gch.d"
  "/work/wt/chat/sandbox/rules/account.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/account.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/account.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/account.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/account.cpp.o.d"
  "/work/wt/chat/sandbox/rules/army.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/army.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/army.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/army.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/army.cpp.o.d"
  "/work/wt/chat/sandbox/rules/chat.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/chat.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/chat.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/chat.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/chat.cpp.o.d"
  "/work/wt/chat/sandbox/rules/intake.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/intake.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/intake.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/intake.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/intake.cpp.o.d"
  "/work/wt/chat/sandbox/rules/login.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/login.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/login.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/login.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/login.cpp.o.d"
  "/work/wt/chat/sandbox/rules/online.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/online.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/online.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/online.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/online.cpp.o.d"
  "/work/wt/chat/sandbox/rules/payment.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/payment.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/payment.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/payment.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/payment.cpp.o.d"
  "/work/wt/chat/sandbox/rules/queues.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/queues.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/queues.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/queues.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/queues.cpp.o.d"
  "/work/wt/chat/sandbox/rules/research.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/research.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/research.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/research.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/research.cpp.o.d"
  "/work/wt/chat/sandbox/rules/session.cpp" "sandbox/CMakeFiles/rv_sandbox.dir/rules/session.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/session.cpp.o.d"
  "/work/wt/chat/sandbox/CMakeFiles/rv_sandbox.dir/cmake_pch.hxx" "sandbox/CMakeFiles/rv_sandbox.dir/rules/session.cpp.o" "gcc" "sandbox/CMakeFiles/rv_sandbox.dir/rules/session.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/chat/Classes/event/schema/CMakeFiles/rv_proto.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
