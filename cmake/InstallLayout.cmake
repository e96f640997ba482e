# Where the installed program and its parts live, and the application id that names its desktop
# entry, metainfo and icon. Include this before the targets are defined when they need these
# values (for example to find the sound module); Packaging.cmake includes it too.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Reverse-DNS id: the desktop entry org.zorvel.Zorvel.desktop, the metainfo id, the icon name and
# the desktop file name the program announces to the window system.
set(ZORVEL_APP_ID "org.zorvel.Zorvel")

# The sound module belongs to the program alone: a folder of its own under the library directory
# (lib/<multiarch>/zorvel for a /usr prefix on Debian), never in bin.
set(ZORVEL_MODULE_DESTINATION "${CMAKE_INSTALL_LIBDIR}/zorvel")

# The same folder seen from the installed program's folder ("../lib/x86_64-linux-gnu/zorvel"),
# so that the program finds its module from its own location wherever the tree is unpacked.
file(RELATIVE_PATH ZORVEL_INSTALL_MODULE_DIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/zorvel")
