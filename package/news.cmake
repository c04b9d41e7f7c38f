# NEWS, read release by release. A release starts with a line
# "VERSION (YYYY-MM-DD)", newest first, and its text is indented by two
# blanks; the lines before the first release introduce the file.
#
# kit_read_news(file) sets in the caller's scope:
#   NEWS_RELEASES          the versions, in the file's order
#   NEWS_DATE_<version>    the release's date as written, YYYY-MM-DD
#   NEWS_DAYS_<version>    that date as days since 1970-01-01
#   NEWS_TEXT_<version>    the release's text, without the blank lines around it
# A file without a release, or a line after the first release that is none of
# a release line, a blank line and an indented line, stops the run with the
# line's number.

set(KIT_NEWS_RELEASE_LINE "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# kit_days_from_civil(year month day out): days from 1970-01-01 to that date
# of the Gregorian calendar, counted in 400-year eras of 146097 days whose
# years start in March, so the leap day ends a year.
function(kit_days_from_civil year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shiftedMonth "${month} + 9")
  else()
    math(EXPR shiftedMonth "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR yearOfEra "${year} - ${era} * 400")
  math(EXPR dayOfYear "(153 * ${shiftedMonth} + 2) / 5 + ${day} - 1")
  math(EXPR dayOfEra "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
  math(EXPR days "${era} * 146097 + ${dayOfEra} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# Appends one finished release's text, without its trailing blank lines.
macro(kit_news_close_release)
  if(DEFINED release)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    set(NEWS_TEXT_${release} "${text}" PARENT_SCOPE)
  endif()
endmacro()

function(kit_read_news file)
  file(READ ${file} rest)
  set(releases "")
  set(number 0)
  # Line by line with string(FIND), not as a CMake list: a list would split
  # the text at every ";" and join lines across an unmatched "[".
  while(NOT rest STREQUAL "")
    math(EXPR number "${number} + 1")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(line "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()

    if(line MATCHES "${KIT_NEWS_RELEASE_LINE}")
      set(newRelease ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      set(month ${CMAKE_MATCH_3})
      set(day ${CMAKE_MATCH_4})
      kit_news_close_release()
      set(release ${newRelease})
      list(APPEND releases ${release})
      set(NEWS_DATE_${release} "${year}-${month}-${day}" PARENT_SCOPE)
      # "1" in front keeps a leading zero from making "08" a number of its own.
      math(EXPR month "1${month} - 100")
      math(EXPR day "1${day} - 100")
      kit_days_from_civil(${year} ${month} ${day} days)
      set(NEWS_DAYS_${release} ${days} PARENT_SCOPE)
      set(text "")
    elseif(DEFINED release)
      if(NOT line STREQUAL "" AND NOT line MATCHES "^  ")
        message(FATAL_ERROR "${file}:${number}: expected a release line \"VERSION (YYYY-MM-DD)\""
                            " or text indented by two blanks, found \"${line}\"")
      endif()
      if(NOT text STREQUAL "" OR NOT line STREQUAL "")
        string(APPEND text "${line}\n")
      endif()
    endif()
  endwhile()
  kit_news_close_release()

  if(releases STREQUAL "")
    message(FATAL_ERROR "${file}: expected a release line \"VERSION (YYYY-MM-DD)\", found none")
  endif()
  set(NEWS_RELEASES ${releases} PARENT_SCOPE)
endfunction()
