# What Vexlin is built on, one block per library: what it is for and how it is found. A new
# library gets a block here and its target in the link list of the one that uses it (the engine
# library in the top-level CMakeLists.txt, or a library of its own). scripts/dependencies.txt names
# the Debian package of each; the installed package's own dependencies follow from the binaries.

# The toolkit: drawing, fonts, pictures, printing, XML, SQL, widgets. Core, Gui, Widgets and Sql
# appear in the public headers; the rest stays inside the library.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Xml Sql Svg)

# Compressed prepared-report files and the zip of spreadsheet workbooks.
find_package(ZLIB REQUIRED)

# Qt prints through CUPS but does not say when the scheduler refuses a job; the printer device
# asks CUPS itself.
find_package(Cups REQUIRED)

# Read-only SQLite data needs an authorizer on the driver's connection, which Qt does not offer.
find_package(SQLite3 REQUIRED)
# A query a PostgreSQL server runs is cancelled through the client library at a stop request.
find_package(PostgreSQL REQUIRED)

find_package(PkgConfig REQUIRED)

# The PDF writer subsets its fonts with HarfBuzz and deflates its streams with libdeflate.
pkg_check_modules(HARFBUZZ_SUBSET REQUIRED IMPORTED_TARGET harfbuzz-subset)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

# Prepared pages are packed with LZ4: the engine makes pages faster than deflate packs them.
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)

# The barcode view's encoder; libzint ships no CMake or pkg-config files.
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)

# Batch runs join the parts of one PDF document through qpdf.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
