# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# For a cross toolchain: the Boost the engine uses is headers alone, the same for every target,
# so the host's libboost-dev serves. Its headers sit in the host's /usr/include, whose C library
# headers must not shadow the target's: the compiler gets a directory holding nothing but a link
# to boost/.
set(drill_boost_root ${CMAKE_BINARY_DIR}/boost-headers)
if(NOT EXISTS ${drill_boost_root}/boost)
    file(MAKE_DIRECTORY ${drill_boost_root})
    file(CREATE_LINK /usr/include/boost ${drill_boost_root}/boost SYMBOLIC)
endif()
set(DRILL_BOOST_HEADERS ${drill_boost_root} CACHE PATH "Boost headers for the target")
