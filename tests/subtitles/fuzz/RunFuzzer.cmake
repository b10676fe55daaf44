# Builds the reply fuzzer with clang in its own build folder and runs it for
# a fixed time from a few seed replies. Run with -DSOURCE=<this folder>
# -DBINARY=<build folder> -DCLANGXX=<clang++> -DCLANG=<clang> -DSECONDS=<n>.
file(MAKE_DIRECTORY ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_C_COMPILER=${CLANG}
                        -DCMAKE_BUILD_TYPE=RelWithDebInfo
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the fuzzer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 4 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the fuzzer failed")
endif()

set(seeds ${BINARY}/seeds)
file(MAKE_DIRECTORY ${seeds} ${BINARY}/corpus)
file(WRITE ${seeds}/titles.xml "<?xml version=\"1.0\"?><results><items><item><title>Tom & Jerry</title><year>1990</year><imdb>1</imdb><season>2</season><episode>5</episode></item></items></results>")
file(WRITE ${seeds}/languages.xml "<results><items><item><lang>English</lang></item><other><lang></lang></other></items></results>")
file(WRITE ${seeds}/subtitles.xml "<results><items><item><release>R</release><site>Podnapisi.net</site><url>http://x/y</url></item></items></results>")
file(WRITE ${seeds}/page.html "<a href=\"http://x/Opensubtitles.org/subtitles/12/n/\">a</a><a class=\"button big download\" href=\"/d\">b</a><a x href=\"/s\" id=\"downloadButton\">c</a><a title=\"Download subtitle to x\" href=\"http://u\">d</a>")
file(WRITE ${seeds}/doctype.xml "<!DOCTYPE r [<!ENTITY x \"y\">]><results>&x;</results>")
file(WRITE ${seeds}/title.txt "The.Show.S02E05.720p.mkv")
file(WRITE ${seeds}/rest-search.json "{\"total_count\":1,\"page\":1,\"data\":[{\"id\":\"1\",\"type\":\"subtitle\",\"attributes\":{\"language\":\"en\",\"download_count\":12,\"moviehash_match\":true,\"release\":\"R\",\"files\":[{\"file_id\":123,\"file_name\":\"r.srt\"}]}}]}")
file(WRITE ${seeds}/rest-login.json "{\"token\":\"t\",\"base_url\":\"vip-api.opensubtitles.com\",\"user\":{\"allowed_downloads\":20}}")
file(WRITE ${seeds}/rest-download.json "{\"link\":\"https://x/y.srt\",\"file_name\":\"y.srt\",\"requests\":3,\"remaining\":17}")
file(WRITE ${seeds}/subtitle.srt "1\n00:00:00,000 --> 00:00:01,000\nHello\n")

execute_process(COMMAND ${BINARY}/moravio_fuzz_replies -max_total_time=${SECONDS} -max_len=65536
                        -rss_limit_mb=2048 -timeout=30 -print_final_stats=1
                        -artifact_prefix=${BINARY}/
                        ${BINARY}/corpus ${seeds}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (see above)")
endif()
