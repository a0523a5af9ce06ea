# Fails when a source or header of ours includes a file by a path that
# climbs out of its folder ("../"), which no include root can fence.
file(GLOB_RECURSE files
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/linklib/*.h ${SOURCE_DIR}/linklib/*.cpp
  ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp
  ${SOURCE_DIR}/setup/*.h ${SOURCE_DIR}/setup/*.cpp
  ${SOURCE_DIR}/uninstall/*.h ${SOURCE_DIR}/uninstall/*.cpp)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  if(lines)
    list(APPEND found "${file}: ${lines}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "includes that climb out of their folder:\n${text}")
endif()
