# The dealing of a program's tests into shards (cmake/TestShards.cmake) on small lists.
# Run: cmake -DWORK=<a scratch folder, emptied first> -P scripts/tests/test-shards-test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/TestShards.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures 0)

function(expect name actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message("FAILED: ${name}: \"${actual}\", expected \"${expected}\"")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

# The heaviest first, each to the lightest shard; a test without a time weighs the mean (100 here).
file(WRITE ${WORK}/times.txt "# measured\n200 A.Heavy\n60 A.Light\n40 P/T.Row/0\nnot a row\n")
quorvane_shard_filters(s 2 1000000 ${WORK}/times.txt "A.Heavy;A.Light;P/T.Row/0;B.New")
expect("the heaviest alone" "${s_1}" "A.Heavy")
expect("the rest together, the new one first" "${s_2}" "B.New:A.Light:P/T.Row/0")
expect("the loads" "${s_load_1} ${s_load_2}" "200 200")
expect("the shards asked for" "${s_count}" "2")

# Tests that weigh more than the shards' budget get more shards: 400 ms at 150 a shard is three.
quorvane_shard_filters(b 2 150 ${WORK}/times.txt "A.Heavy;A.Light;P/T.Row/0;B.New")
expect("shards for the budget" "${b_count}" "3")
expect("the budget's shards" "${b_1}|${b_2}|${b_3}" "A.Heavy|B.New|A.Light:P/T.Row/0")

# More shards than tests: the empty ones run nothing, never everything.
quorvane_shard_filters(e 3 1000000 ${WORK}/none.txt "A.One")
expect("a shard with a test" "${e_1}" "A.One")
expect("an empty shard" "${e_2} ${e_3}" "-* -*")

# Every test lands in one shard exactly once.
set(many "")
foreach(i RANGE 1 50)
  list(APPEND many "S.T${i}")
endforeach()
quorvane_shard_filters(m 7 1000000 ${WORK}/times.txt "${many}")
set(dealt "")
foreach(k RANGE 1 7)
  string(REPLACE ":" ";" part "${m_${k}}")
  list(APPEND dealt ${part})
endforeach()
list(SORT dealt)
set(sorted ${many})
list(SORT sorted)
expect("every test once" "${dealt}" "${sorted}")

# A listing as gtest prints it: suites, parameterised names and comments.
file(WRITE ${WORK}/lister.sh "printf 'Running main()\\nA.\\n  One\\n  Two  # GetParam() = 3\\nP/T.  # TypeParam = int\\n  Row/0\\n'\n")
file(CHMOD ${WORK}/lister.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/program "#!/bin/sh\nexec sh ${WORK}/lister.sh\n")
file(CHMOD ${WORK}/program PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
quorvane_listed_tests(${WORK}/program ${WORK}/cache.txt listed)
expect("the listed tests" "${listed}" "A.One;A.Two;P/T.Row/0")
# The cache answers until the program changes.
file(WRITE ${WORK}/lister.sh "printf 'C.\\n  Other\\n'\n")
quorvane_listed_tests(${WORK}/program ${WORK}/cache.txt again)
expect("the cached list" "${again}" "A.One;A.Two;P/T.Row/0")
quorvane_listed_tests(${WORK}/missing ${WORK}/cache2.txt none)
expect("a program that is not there" "${none}" "")

if(failures GREATER 0)
  message(FATAL_ERROR "test shards tests: ${failures} case(s) failed")
endif()
message("test shards tests: all cases passed")
