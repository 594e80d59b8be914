# Runs the trainer into a folder of its own and fails unless it writes the
# committed model streams byte for byte.
# cmake -DTRAINER=... -DSENTENCES=... -DMODELS=... -DOUT=... -P compare-models.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TRAINER} ${SENTENCES} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the trainer failed (${result})")
endif()
foreach(name A B C D E F G X bigram)
  file(SHA256 ${MODELS}/${name}.tok committed)
  file(SHA256 ${OUT}/${name}.tok trained)
  if(NOT committed STREQUAL trained)
    message(FATAL_ERROR "${name}.tok differs from the committed stream: rerun the trainer and commit models/")
  endif()
endforeach()
