find_package(benchmark REQUIRED)
add_executable(bench_mesh ${CMAKE_CURRENT_LIST_DIR}/bench_mesh.cpp)
target_include_directories(bench_mesh PRIVATE ${PROJECT_SOURCE_DIR}/tests/engine)
target_link_libraries(bench_mesh PRIVATE daruzizi_engine daruzizi_model benchmark::benchmark)
