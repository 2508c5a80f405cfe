# Read by CPack before it packs (CPACK_PROJECT_CONFIG_FILE) in a cross build:
# the tools that it runs, dpkg-shlibdeps among them, work for the package's
# architecture (its objdump, its library folders), not the build machine's.
set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
