add_executable(bench_passes ${CMAKE_CURRENT_LIST_DIR}/bench_passes.cpp)
target_include_directories(bench_passes PRIVATE ${PROJECT_SOURCE_DIR}/tests/engine)
target_link_libraries(bench_passes PRIVATE daruzizi_engine daruzizi_model)
