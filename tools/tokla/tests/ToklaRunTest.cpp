// Runs the tokla program as a user would, in a fresh suite root.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// status stays -1 when the program could not be started or did not exit normally, so it differs
// from the exit codes 0, 1 and 2.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test its own directory for input files, the suite root and the captured error text,
// and removes it afterwards.
class ToklaRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() /
               ("tokla-run-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "root");
        // The program is looked up relative to the test binary: for /b/tests/t it is /b/bin/tokla.
        auto exe = std::filesystem::read_symlink("/proc/self/exe");
        program_ = exe.parent_path().parent_path() / "bin" / "tokla";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the program reads it.
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }

    // args goes to the shell unquoted, so callers put their own quotes around paths and
    // delimiters. The pipe carries just standard output, which is why errors go to a file.
    Result run(const std::string& args) {
        std::string cmd = "FORMWORK_ROOT='" + (dir_ / "root").string() + "' '" + program_.string() +
                          "' " + args + " 2>'" + (dir_ / "err").string() + "'";
        Result r;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (pipe == nullptr) {
            return r;
        }
        char buf[4096];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, pipe)) > 0) {
            r.out.append(buf, got);
        }
        int status = ::pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read after pclose, which waits for the program to end, so the error text is complete.
        std::ifstream err(dir_ / "err");
        std::stringstream ss;
        ss << err.rdbuf();
        r.err = ss.str();
        return r;
    }

    std::filesystem::path dir_;
    std::filesystem::path program_;
};

TEST_F(ToklaRun, PrintsOneArrayPerRecord) {
    ASSERT_TRUE(std::filesystem::exists(program_)) << program_;
    // Covers CRLF and LF line ends, an empty line and both kinds of quote. Text after a closing
    // quote counts as a field of its own: the third line has one comma but three fields, and the
    // last has three with no comma.
    std::string file = write("in.csv", "name,\"city, state\"\r\n\n 'x' ,caf\xe9\n\"q\"\"\"\\\n");
    Result r = run("'" + file + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "[\"name\",\"city, state\"]\n"
                     "[]\n"
                     "[\"x\",\"\",\"caf\\u00e9\"]\n"
                     "[\"q\",\"\",\"\\\\\"]\n");
}

TEST_F(ToklaRun, OptionsReachTheControl) {
    std::string file = write("in.txt", "a;'b;c';D\n");
    struct Case {
        std::string args;
        std::string out;
    };
    // The same line goes through each case. Without quote pairing the semicolon inside the quotes
    // splits too, giving four fields; an empty delimiter leaves the line whole.
    const Case cases[] = {
        {"--delim ';'", "[\"a\",\"b;c\",\"D\"]\n"},
        {"--delim ';' --trim-quotes 0", "[\"a\",\"'b;c'\",\"D\"]\n"},
        {"--delim ';' --pair-quotes 0", "[\"a\",\"'b\",\"c'\",\"D\"]\n"},
        {"--delim ';' --case 1", "[\"A\",\"B;C\",\"D\"]\n"},
        {"--delim ';' --case 2", "[\"a\",\"b;c\",\"d\"]\n"},
        {"--delim ''", "[\"a;'b;c';D\"]\n"},
        {"--count --delim ';'", "1 3\n"},
    };
    for (const auto& c : cases) {
        Result r = run(c.args + " '" + file + "'");
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(ToklaRun, CountsRecordsAndFields) {
    // The fields per record are 2, 0, 1 and 3, which makes 6. The empty line counts as a record,
    // and so does the last line without a line end.
    std::string file = write("in.csv", "a,b\n\nc\n\"d,e\",f,g");
    Result r = run("--count '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4 6\n");
}

TEST_F(ToklaRun, ErrorsExitNonZero) {
    Result missing = run("'" + (dir_ / "absent.csv").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("NErr 1"), std::string::npos) << missing.err;

    // In order: no file, an option without its value, a value that is no number, an unknown option
    // and a second file name. Each is refused while the arguments are parsed, before a file is
    // opened.
    for (const char* bad : {"", "--case", "--case x f", "--bogus f", "a b"}) {
        EXPECT_EQ(run(bad).status, 2) << bad;
    }
}

} // namespace
