# Read by cpack before it makes each package. Every time the packages hold
# (the times of their files, of the .deb's members) is SOURCE_DATE_EPOCH: as
# the environment gives it, else the time of the commit the sources are
# checked out at, else midnight UTC of NEWS's newest release. So the same
# commit packed twice gives the same bytes. cpack's archive writer reads the
# variable from the environment, and so do the programs it starts.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_KIT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE commitTime OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE gitStatus ERROR_QUIET)
  if(gitStatus EQUAL 0 AND commitTime MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commitTime})
  else()
    include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
    kit_read_news(${CPACK_KIT_SOURCE_DIR}/NEWS)
    list(GET NEWS_RELEASES 0 newest)
    math(EXPR releaseTime "${NEWS_DAYS_${newest}} * 86400")
    set(ENV{SOURCE_DATE_EPOCH} ${releaseTime})
  endif()
endif()
