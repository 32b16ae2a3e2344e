# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (make deb). CPack builds it from the install rules, so the package holds exactly what
# `cmake --install` puts in /usr; dpkg-shlibdeps computes the libraries it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelodek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pelodek maintainers <maintainers@pelodek.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese editor for writing HTML source by hand")
set(CPACK_PACKAGE_DESCRIPTION "Pelodek is a Japanese-language editor for writing HTML source by hand.
Several documents are edited in one main window; a toolbar of 48 picture
buttons wraps the selection in ready-made HTML tags, a simple checker finds
unclosed and unbalanced tags, two dialogs build CSS text, and find and replace
work on the active document. A saved page opens in the web browser and can be
uploaded to a server. Pages are kept in the encoding they came in: Shift_JIS,
EUC-JP or UTF-8.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linker does not see it: the SVG image and icon plugins that draw every
# toolbar picture. The X11 platform plugin comes with libqt6gui6, which the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-mozc | ibus-mozc")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
