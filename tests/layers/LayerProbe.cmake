# The layer rule, checked by preprocessing two probes with one layer's include folder:
# OWN (a header of the layer itself) must be found, UP (a header of a higher layer) must not.
# Run as: cmake -DCXX=... -DFLAGS=... -DDIR=... -DOWN=... -DUP=... -P LayerProbe.cmake
# FLAGS is the layer target's include folders, "|"-separated.
foreach(var CXX DIR OWN UP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "LayerProbe: ${var} not given")
  endif()
endforeach()
string(REPLACE "|" ";" dirs "${FLAGS}")
set(flags "")
foreach(d IN LISTS dirs)
  list(APPEND flags -I${d})
endforeach()
set(work ${CMAKE_CURRENT_BINARY_DIR}/layer-probe-${NAME})
file(MAKE_DIRECTORY ${work})

function(probe header out)
  file(WRITE ${work}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -E -I${DIR} ${flags} ${work}/probe.cpp -o ${work}/probe.i
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${out}_rc ${rc} PARENT_SCOPE)
  set(${out}_err "${err}" PARENT_SCOPE)
endfunction()

probe(${OWN} own)
if(NOT own_rc EQUAL 0)
  message(FATAL_ERROR "the layer's own header ${OWN} does not build with ${DIR}:\n${own_err}")
endif()
probe(${UP} up)
if(up_rc EQUAL 0)
  message(FATAL_ERROR "${UP}, of a higher layer, is reachable from ${DIR}: the layer rule is broken")
endif()
string(FIND "${up_err}" "${UP}: No such file" missing)
if(missing EQUAL -1)
  message(FATAL_ERROR "${UP} failed for another reason than being out of reach:\n${up_err}")
endif()
message(STATUS "${OWN} reachable, ${UP} out of reach")
