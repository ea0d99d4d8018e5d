# Everything here comes from the packages in scripts/packages.txt.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(Boost 1.74 CONFIG REQUIRED COMPONENTS container filesystem locale program_options regex)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 ShaderTools Test Widgets)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
