# Everything comes from Debian packages (scripts/packages.txt); nothing is downloaded at configure time.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)

# Debian's stb is a compiled library: link it, never define an implementation macro.
find_library(STB_LIBRARY NAMES stb REQUIRED)
find_path(STB_INCLUDE_DIR NAMES stb/stb_image.h REQUIRED)
add_library(dep_stb INTERFACE)
target_link_libraries(dep_stb INTERFACE ${STB_LIBRARY})
target_include_directories(dep_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR}/stb)

# libs2 ships neither a CMake nor a pkg-config file.
find_library(S2_LIBRARY NAMES s2 REQUIRED)
find_path(S2_INCLUDE_DIR NAMES s2/s2cell_id.h REQUIRED)
add_library(dep_s2 INTERFACE)
target_link_libraries(dep_s2 INTERFACE ${S2_LIBRARY})
target_include_directories(dep_s2 SYSTEM INTERFACE ${S2_INCLUDE_DIR})

add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dep_bullet INTERFACE ${BULLET_LIBRARIES})

# Debian builds cpp-httplib as a library with OpenSSL support; its pkg-config file carries the defines.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(TinyGLTF REQUIRED)
