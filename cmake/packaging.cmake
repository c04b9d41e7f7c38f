# Packages, made by cpack from the install rules: a .deb and a .tar.gz, or a
# .zip when the programs are built for Windows. The .deb's dependencies are
# worked out from the programs themselves by dpkg-shlibdeps, so it depends on
# libgme exactly when disk2html was built with it. The files a .deb needs
# beside the programs come from package/, and so do the two scripts that
# make the packages the same bytes whenever the same commit is packed.

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The disk peeler kit developers")
set(CPACK_PACKAGE_CONTACT ${KIT_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# Lines of the long description stay within the 80 columns Debian asks for.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Diskpeeler splits a raw disk image of the game into its vocabulary, rooms,"
  "pictures, sounds and views; scriptlist prints a room's Idle and Input"
  "scripts as indented script text; sndtovgm turns a sound into a VGM 1.70"
  "file for one SN76489; disk2html makes the whole disk a static site to read"
  "in a browser, its listings cross-referenced and its sounds playable."
  "The way back: guessdefs reads the action signatures from the rooms,"
  "scriptasm assembles a listing, edited or not, back into the room it lists,"
  "and Diskpacker puts changed files back into a copy of the disk image;"
  "disktext takes all of a disk's text out to a PO file for translators"
  "and a translated one back; vgmtosnd turns a VGM file into a sound of the"
  "game. diskdiff compares two disk images resource by resource, a changed"
  "room as the unified diff of its listings."
  "Licence: MIT.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

# At cpack time: SOURCE_DATE_EPOCH for every time in the packages, and the
# packages made anew, the same bytes from the same tree anywhere.
set(CPACK_KIT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/package/source_date.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/packages_anew.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_RPM_PACKAGE_LICENSE MIT)

include(CPack)
