# cmake -DNEWS=file -DPACKAGE=name -DVERSION=x.y.z -DCONTACT="Name <address>"
#       -DOUTPUT=file -P debian_changelog.cmake
#
# Writes the package's Debian changelog (deb-changelog(5)) from NEWS: an
# entry for each release, newest first, its text as NEWS has it, signed by
# CONTACT at midnight UTC of the release's date, a minute later for each
# older release of the same day (Debian wants each entry later than the one
# before it). The newest release must be VERSION, the version the package
# carries.
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

# Every release goes to Debian's development suite; none is more urgent than
# another.
set(distribution unstable)
set(urgency medium)
set(dayNames Thu Fri Sat Sun Mon Tue Wed)  # 1970-01-01 was a Thursday
set(monthNames Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

kit_read_news(${NEWS})
list(GET NEWS_RELEASES 0 newest)
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${NEWS}: the newest release is ${newest}, but the package is ${VERSION};"
                      " add a release line \"${VERSION} (YYYY-MM-DD)\" at the top")
endif()

set(changelog "")
foreach(release IN LISTS NEWS_RELEASES)
  # The date as RFC 5322 writes it: "Wed, 16 Dec 2026 00:00:00 +0000".
  string(REPLACE "-" ";" date "${NEWS_DATE_${release}}")
  list(GET date 0 year)
  list(GET date 1 monthNumber)
  list(GET date 2 day)
  math(EXPR monthIndex "1${monthNumber} - 101")
  list(GET monthNames ${monthIndex} month)
  math(EXPR weekday "${NEWS_DAYS_${release}} % 7")
  list(GET dayNames ${weekday} dayName)

  # The releases of the same day after this one in NEWS are older.
  set(sameDayOlder 0)
  set(older FALSE)
  foreach(other IN LISTS NEWS_RELEASES)
    if(older AND NEWS_DATE_${other} STREQUAL NEWS_DATE_${release})
      math(EXPR sameDayOlder "${sameDayOlder} + 1")
    endif()
    if(other STREQUAL release)
      set(older TRUE)
    endif()
  endforeach()
  math(EXPR hour "${sameDayOlder} / 60")
  math(EXPR minute "${sameDayOlder} % 60")
  string(LENGTH "${hour}" hourDigits)
  string(LENGTH "${minute}" minuteDigits)
  if(hourDigits EQUAL 1)
    set(hour "0${hour}")
  endif()
  if(minuteDigits EQUAL 1)
    set(minute "0${minute}")
  endif()

  if(NOT changelog STREQUAL "")
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog
    "${PACKAGE} (${release}) ${distribution}; urgency=${urgency}\n"
    "\n"
    "${NEWS_TEXT_${release}}\n"
    "\n"
    " -- ${CONTACT}  ${dayName}, ${day} ${month} ${year} ${hour}:${minute}:00 +0000\n")
endforeach()
file(WRITE ${OUTPUT} "${changelog}")
