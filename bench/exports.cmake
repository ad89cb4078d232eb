find_package(benchmark REQUIRED)
add_executable(bench_exports ${CMAKE_CURRENT_LIST_DIR}/bench_exports.cpp)
target_link_libraries(bench_exports PRIVATE daruzizi_export benchmark::benchmark)
daruzizi_layer(bench_exports tests)
