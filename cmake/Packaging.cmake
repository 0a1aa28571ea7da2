# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of the installed program: `make package` in the build
# folder writes tovlets_<version>_<arch>.deb there.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovlets)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tovlets developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "table game of flipping numbered disks")
set(CPACK_PACKAGE_DESCRIPTION
    "Five disks hide the numbers 1 to 5. The first flip of a hand is free;\n\
after that only the disks the last revealed number points at may be turned\n\
over, and whatever stays hidden counts against you. The computer and up to\n\
five humans take turns; the first to reach the limit buys the beer.")
# The package installs into /usr whatever prefix the build was configured for.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package of the components a Debian system wants: the program in
# /usr/games instead of bin/, the data, and the copyright and changelog in
# /usr/share/doc/tovlets.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL package_program data debian_docs)
set(CPACK_DEBIAN_PACKAGE_NAME tovlets)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVLETS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library is loaded at the first beep, not linked, so
# dpkg-shlibdeps does not see it.
if(TOVLETS_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcanberra0")
endif()
# The digits are drawn in DejaVu Serif and the beep plays the desktop's own
# event sound; the game runs without either, so they are only recommended.
# Under a Wayland desktop the window opens natively with Qt's Wayland plugin.
# Qt's own translations put the standard buttons in the player's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, sound-theme-freedesktop, qt6-wayland, qt6-translations-l10n")

# `make package_source` leaves out the history and the build folders.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
