# Sourced by the build scripts: every native build compiles through ccache. The suite's build and the Debian
# package's build (a copy of the tree under build-deb, compiled with the same flags) then share their objects:
# paths are taken relative to each build, the build folder's own name is left out, and the two options that differ
# between them change nothing in an object that compiled (-Werror) or only name the tree's folder
# (-ffile-prefix-map).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=1
export CCACHE_IGNOREOPTIONS="-Werror -ffile-prefix-map=*"
# The test files include a precompiled header, which ccache takes only when told that no source defines a macro before
# it, nothing reads __TIME__ or __DATE__, and a header made a moment ago (the precompiled one) may be hashed.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# The package's build runs with a HOME of its own: the cache stays where the other builds keep it.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
