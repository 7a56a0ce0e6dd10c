# cmake -DROOT=<source tree> -P CheckFloors.cmake
# Fails when a file includes a file of a folder its floor may not use (with
# quotes or angle brackets alike), when two headers share a name (an include
# of that name could not be placed), or when a source folder has no row in
# the table of cmake/Floors.cmake.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Floors.cmake")
if(NOT ROOT)
  message(FATAL_ERROR "CheckFloors: pass -DROOT=<source tree>")
endif()

set(folders ${ORVANTA_FLOOR_FOLDERS})

# Every folder under the checked roots that holds sources must have a row.
file(GLOB_RECURSE all_sources RELATIVE "${ROOT}"
  "${ROOT}/orvanta/*.h" "${ROOT}/orvanta/*.cpp"
  "${ROOT}/widgets/*.h" "${ROOT}/widgets/*.cpp"
  "${ROOT}/widgetkit/*.h" "${ROOT}/widgetkit/*.cpp")
set(failures)
foreach(file IN LISTS all_sources)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST folders)
    list(APPEND failures "${file}: its folder ${folder} has no row in cmake/Floors.cmake")
  endif()
  get_filename_component(name "${file}" NAME)
  if(NOT DEFINED "owner_${name}")
    set("owner_${name}" "${folder}")
  elseif(name MATCHES "\\.h$")
    # Either header could be the one an include of that name reaches,
    # depending on the include path.
    list(APPEND failures "${file}: ${folder} and ${owner_${name}} both hold a header named ${name}")
  endif()
endforeach()

foreach(file IN LISTS all_sources)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST folders)
    continue()
  endif()
  set(allowed ${ORVANTA_FLOOR_${folder}})
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    get_filename_component(name "${included}" NAME)
    if(NOT DEFINED "owner_${name}")
      continue()  # generated, or outside the checked roots
    endif()
    set(owner "${owner_${name}}")
    if(owner STREQUAL folder OR owner IN_LIST allowed)
      continue()
    endif()
    list(APPEND failures "${file} includes ${name} from ${owner}, which is not on or below the floor of ${folder}")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Floors broken (see cmake/Floors.cmake):\n  ${text}")
endif()
