/*
 * Starts the built tessel-cli as a child process, hands it files, a pipe or a pseudo-terminal as
 * its standard streams, and collects its exit status and output into a CliRun. The runners share
 * one path: open the descriptors, pass them to StartCli, close the test's own copies, and reap the
 * child with WaitForExit, which must be called once per child. Windows and POSIX each have their
 * own StartCli and WaitForExit behind the same names, while terminals, closed pipes and locales
 * exist on POSIX only. The rest builds the sample firmwares and the per-test folder in which the
 * commands run.
 */
#include "tests/cli/CliTestSupport.h"

#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessel::testing {

namespace {

// Reads in binary so that line endings arrive as the program wrote them. A file that cannot be
// opened gives an empty string, not a failure.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A new name for each run's output: on Windows a file just removed keeps its name until every
// handle on it is closed, which Wine may do a moment after the process that held it has ended.
std::string OutputFileName(const std::string& stream) {
    // The counter tells apart the files of one test process and the process id those of tests
    // running side by side. It goes up per file, not per run: a first RunCli uses "-1.out" and
    // "-2.err".
    static int runs = 0;
    return ::testing::TempDir() + "tessel-cli-" + std::to_string(::getpid()) + "-" +
           std::to_string(++runs) + "." + stream;
}

#ifdef _WIN32
using Child = HANDLE;
const Child kNoChild = nullptr;
// O_BINARY keeps the C runtime from translating line endings. O_NOINHERIT keeps the descriptor
// from every child until InheritableHandle opens it up on purpose.
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_NOINHERIT;

// One argument as the C runtime's parser of the command line reads it back: quoted when it holds
// a space, tab or quote, with each quote and the backslashes before one escaped.
std::string QuotedArgument(const std::string& argument) {
    // An empty argument must not take this way out: unquoted, it would vanish from the command
    // line and shift those after it.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    // Backslashes are held back until the next character shows what they mean, since they are
    // special only in front of a quote.
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote itself, so one
        // backslash and a quote become three backslashes and a quote. Before another character
        // they are written as they were read.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes end up before the closing quote, so they are doubled too; otherwise the
    // last would escape that quote and the next argument would run into this one.
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

// Turns a descriptor into a handle the child may inherit. The handle still belongs to the
// descriptor, so closing the descriptor closes both.
HANDLE InheritableHandle(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE ||
        !::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

// Starts tessel-cli with its standard output and standard error on the given descriptors, and
// its standard input on `in` when that is one, else on the test's own.
Child StartCli(const std::vector<std::string>& arguments, int out, int err, int in = -1) {
    const std::string program = TESSEL_CLI_PATH;
    std::string commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += ' ' + QuotedArgument(argument);
    }
    if (out < 0 || err < 0) {
        ADD_FAILURE() << "cannot open the files for tessel-cli's output";
        return kNoChild;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in >= 0 ? InheritableHandle(in) : ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = InheritableHandle(out);
    startup.hStdError = InheritableHandle(err);
    PROCESS_INFORMATION process{};
    // TRUE lets the child inherit the handles marked above. The command line is passed as data()
    // because the call takes a writable buffer.
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << ::GetLastError();
        return kNoChild;
    }
    ::CloseHandle(process.hThread);
    // The process handle passes to the caller, and WaitForExit closes it; the thread handle is not
    // needed.
    return process.hProcess;
}

// Waits without a time limit and closes the handle. A child that never started, or whose status
// cannot be read, gives -1.
int WaitForExit(Child child) {
    DWORD status = 0;
    const bool exited = child != kNoChild &&
                        ::WaitForSingleObject(child, INFINITE) == WAIT_OBJECT_0 &&
                        ::GetExitCodeProcess(child, &status);
    if (child != kNoChild) {
        ::CloseHandle(child);
    }
    return exited ? static_cast<int>(status) : -1;
}
#else
using Child = pid_t;
// O_CLOEXEC drops the original descriptors at exec. The copies dup2 makes on 0, 1 and 2 do not
// carry the flag, so the program starts with just its standard streams.
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;

// The test's own environment with the language settings left out, and `settings` added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        // Inherited language settings are taken out rather than overridden, as a leftover LANGUAGE
        // can still choose the message language when LC_ALL is set. The prefix test covers LC_ALL,
        // LC_MESSAGES and the like.
        if (name != "LANG" && name != "LANGUAGE" && name.rfind("LC_", 0) != 0) {
            environment.push_back(entry);
        }
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

// Starts tessel-cli with its standard output and standard error on the given descriptors, in
// `environment` when one is given, else in the test's own, and with its standard input on `in`
// when that is a descriptor, else on the test's own.
Child StartCli(const std::vector<std::string>& arguments, int out, int err,
               const std::vector<std::string>* environment = nullptr, int in = -1) {
    // exec wants null-terminated arrays of writable char pointers. They point into program, copies
    // and variables, so those must stay alive and unresized until the fork.
    std::vector<char*> argv;
    std::string program = TESSEL_CLI_PATH;
    std::vector<std::string> copies = arguments;
    argv.push_back(program.data());
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment ? *environment : std::vector<std::string>();
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    // The arrays are complete before the fork, so that the child only has to call dup2, exec and
    // _exit and never allocates.
    const pid_t child = ::fork();
    if (child == 0) {
        // A descriptor that failed to open is noticed here, in the child, and shows up as exit
        // status 127, as does a failed exec. _exit leaves without running the test's exit handlers
        // or flushing its buffered output a second time.
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(err, STDERR_FILENO) < 0 || (in >= 0 && ::dup2(in, STDIN_FILENO) < 0)) {
            ::_exit(127);
        }
        if (environment != nullptr) {
            ::execve(argv[0], argv.data(), envp.data());
        } else {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    // This is -1 when the fork failed, which WaitForExit turns into status -1.
    return child;
}

// Gives -1 for a child that was not started or was ended by a signal, so a crash cannot pass for
// an ordinary exit status.
int WaitForExit(Child child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

#endif

// Output goes to files rather than pipes, so a chatty program can never block on a full pipe.
int RunWithOutputTo(const std::vector<std::string>& arguments, const std::string& outPath,
                    const std::string& errPath) {
    // Open errors are not checked here: StartCli gets the negative descriptor and reports it. An
    // existing file is emptied first.
    const int out = ::open(outPath.c_str(), kWriteFlags, 0600);
    const int err = ::open(errPath.c_str(), kWriteFlags, 0600);
    const Child child = StartCli(arguments, out, err);
    ::close(out);
    ::close(err);
    return WaitForExit(child);
}

#ifndef _WIN32
// The same in `environment`.
int RunWithOutputTo(const std::vector<std::string>& arguments, const std::string& outPath,
                    const std::string& errPath, const std::vector<std::string>& environment) {
    const int out = ::open(outPath.c_str(), kWriteFlags, 0600);
    const int err = ::open(errPath.c_str(), kWriteFlags, 0600);
    const Child child = StartCli(arguments, out, err, &environment);
    ::close(out);
    ::close(err);
    return WaitForExit(child);
}

// A pseudo-terminal whose output reaches the reader byte for byte, without the line ending
// translation of a real one.
struct Terminal {
    // Both ends stay -1 until opened. Closing -1 merely fails, so the destructor also copes with a
    // half-built terminal.
    int master = -1;
    int slave = -1;

    Terminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // The slave side can be opened only once access has been granted and the lock released, in
        // this order. O_NOCTTY keeps the terminal from becoming the test's controlling one.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            return;
        }
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (slave >= 0 && ::tcgetattr(slave, &settings) == 0) {
            // With output processing on, each "\n" would arrive as "\r\n" and the exact
            // comparisons of messages would fail.
            settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            ::tcsetattr(slave, TCSANOW, &settings);
        }
    }
    ~Terminal() {
        ::close(slave);
        ::close(master);
    }
    // A copy would close the same two descriptors again.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Everything written until the last writer has closed its end.
    std::string ReadToEnd() {
        ::close(slave);
        // The test's own slave end has to go first, or the read would wait for a writer that is
        // the test itself. So call this only after StartCli, when the child has its copy. The -1
        // stops the destructor from closing a number that may since have been reused.
        slave = -1;
        std::string text;
        std::array<char, 4096> buffer{};
        ssize_t length = 0;
        // The end shows as 0 or, on Linux, as an EIO error once no slave is open; both stop the
        // loop. An interrupted read returns -1 with EINTR and is retried, with max() making it
        // append nothing.
        while ((length = ::read(master, buffer.data(), buffer.size())) > 0 ||
               (length < 0 && errno == EINTR)) {
            text.append(buffer.data(), static_cast<size_t>(std::max<ssize_t>(length, 0)));
        }
        return text;
    }
};

#endif

}  // namespace

// RunCliWritingTo fills in status and err; only the captured output is added here, before its file
// is removed.
CliRun RunCli(const std::vector<std::string>& arguments) {
    const std::string outPath = OutputFileName("out");
    CliRun run = RunCliWritingTo(arguments, outPath);
    run.out = ReadText(outPath);
    ::unlink(outPath.c_str());
    return run;
}

// outPath is opened for writing and emptied but never read or removed, which is what allows a
// device to stand there.
CliRun RunCliWritingTo(const std::vector<std::string>& arguments, const std::string& outPath) {
    const std::string errPath = OutputFileName("err");
    CliRun run;
    run.status = RunWithOutputTo(arguments, outPath, errPath);
    run.err = ReadText(errPath);
    ::unlink(errPath.c_str());
    return run;
}

#ifndef _WIN32
CliRun RunCliUnder(const std::string& locale, const std::vector<std::string>& arguments) {
    // Named after the locale instead of the counter. Repeated runs under one locale reuse the
    // names, which works because the files are emptied on opening and removed afterwards.
    const std::string path =
        ::testing::TempDir() + "tessel-cli-" + std::to_string(::getpid()) + "-" + locale;
    const std::vector<std::string> environment = EnvironmentWith({"LC_ALL=" + locale});
    CliRun run;
    run.status = RunWithOutputTo(arguments, path + ".out", path + ".err", environment);
    run.out = ReadText(path + ".out");
    run.err = ReadText(path + ".err");
    ::unlink((path + ".out").c_str());
    ::unlink((path + ".err").c_str());
    return run;
}
#endif

std::vector<uint8_t> ChainedFirmwareBytes() {
    constexpr uint32_t kDirectory = 0x4200;
    constexpr uint32_t kEntrySize = 40;
    fixtures::FirmwareBytes file(0);
    file.bytes = fixtures::BuildFirmware(CliFirmwareSpec()).bytes;
    // Entries 0 and 1 stay as built; 2, 3 and 4 are added. Each covers 5 * 40 = 200 bytes from the
    // directory's start, its own entry included, and gets a different stale checksum: 0x02020202,
    // 0x03030303 and 0x04040404.
    for (uint32_t index = 2; index < kChainedPartitions; ++index) {
        file.Partition(index, fixtures::FourCc("dirs"), kDirectory, kChainedPartitions * kEntrySize,
                       0x01010101 * index);
    }
    return file.bytes;
}

// The child's output goes to files, so it can keep writing while the test is still feeding it
// input and neither side waits for the other.
CliRun RunCliWithInput(const std::vector<std::string>& arguments,
                       const std::vector<uint8_t>& input) {
    const std::string outPath = OutputFileName("out");
    const std::string errPath = OutputFileName("err");
    const int out = ::open(outPath.c_str(), kWriteFlags, 0600);
    const int err = ::open(errPath.c_str(), kWriteFlags, 0600);
#ifdef _WIN32
    // A file: the same bytes, and the same binary reading, as a pipe gives.
    const std::string inPath = OutputFileName("in");
    fixtures::WriteFile(inPath, input);
    const int in = ::open(inPath.c_str(), O_RDONLY | O_BINARY | O_NOINHERIT);
    const Child child = StartCli(arguments, out, err, in);
    ::close(in);
#else
    int ends[2] = {-1, -1};
    // The child must not keep the write end across exec: holding it, the program would wait
    // forever for the end of its own input.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
    }
    // Started before SIGPIPE is ignored below, so the program keeps the signal's usual handling.
    // The parent then drops the read end, leaving the child as the only reader, and a write fails
    // once that child has gone.
    const Child child = StartCli(arguments, out, err, nullptr, ends[0]);
    ::close(ends[0]);
    // A reader that stops early ends the writing with EPIPE, not with the signal.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    size_t done = 0;
    // A pipe takes only what fits, so a large firmware needs several writes. An error ends the
    // loop quietly: a command that refuses early need not read the rest.
    while (done < input.size()) {
        const ssize_t written = ::write(ends[1], input.data() + done, input.size() - done);
        if (written <= 0) {
            break;
        }
        done += static_cast<size_t>(written);
    }
    ::close(ends[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
#endif
    ::close(out);
    ::close(err);
    CliRun run;
    // Reached only after the write end is closed; a program that reads to the end of its input
    // would otherwise never exit.
    run.status = WaitForExit(child);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
#ifdef _WIN32
    ::unlink(inPath.c_str());
#endif
    return run;
}

#ifndef _WIN32
// The read end is closed before the child starts, so even its first write meets a pipe without a
// reader. Here SIGPIPE is ignored before the fork, unlike in RunCliWithInput, because the child is
// meant to inherit that. The result's out stays empty.
CliRun RunCliIntoClosedPipe(const std::vector<std::string>& arguments) {
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    ::close(pipeEnds[0]);
    // An ignored signal stays ignored across exec.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const std::string errPath = OutputFileName("err");
    const int err = ::open(errPath.c_str(), kWriteFlags, 0600);
    const Child child = StartCli(arguments, pipeEnds[1], err);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(pipeEnds[1]);
    ::close(err);
    CliRun run;
    run.status = WaitForExit(child);
    run.err = ReadText(errPath);
    ::unlink(errPath.c_str());
    return run;
}

CliRun RunCliTyped(const std::vector<std::string>& arguments) {
    Terminal terminal;
    // One slave descriptor serves as all three streams, so output and errors come back mixed in
    // err and out stays empty.
    const Child child =
        StartCli(arguments, terminal.slave, terminal.slave, nullptr, terminal.slave);
    // Ctrl+D at once: a program that reads the terminal meets its end instead of waiting.
    const char endOfInput = '\x04';
    [[maybe_unused]] const ssize_t typed = ::write(terminal.master, &endOfInput, 1);
    CliRun run;
    // Read before waiting: a terminal buffers only a little, and a child blocked on a full one
    // would never exit.
    run.err = terminal.ReadToEnd();
    run.status = WaitForExit(child);
    return run;
}

CliRun RunCliOnTerminal(const std::vector<std::string>& arguments) {
    const std::string outPath = OutputFileName("out");
    const int out = ::open(outPath.c_str(), kWriteFlags, 0600);
    Terminal terminal;
    // Standard input is left as the test's own; only standard error is a terminal, and standard
    // output goes to a file.
    const Child child = StartCli(arguments, out, terminal.slave);
    ::close(out);
    CliRun run;
    run.err = terminal.ReadToEnd();
    run.status = WaitForExit(child);
    run.out = ReadText(outPath);
    ::unlink(outPath.c_str());
    return run;
}
#endif

fixtures::FirmwareSpec CliFirmwareSpec(bool correctChecksums) {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec padded(kPictureB, 5, 2);
    // Five pixels of 2 bytes take 10 bytes and the stride is 14, so each row ends in 4 bytes that
    // are not pixels.
    padded.stride = 2 * 5 + 4;
    fixtures::PictureSpec second7(kPictureA, 3, 4);
    // The same number of pixels as the first picture 7, twelve, but 3 by 4 instead of 4 by 3, so a
    // test can tell by the size which record was used.
    second7.words = {0xF000, 0xF111, 0xF222, 0xF333, 0x8444, 0x8555,
                     0x0666, 0x0777, 0xFABC, 0xFDEF, 0x1234, 0xFFFF};
    // The order is the table's order, and tests depend on it: expected listings and sheet
    // positions change if a row moves. The second 7 has to come after the first to be the one that
    // wins.
    spec.pictures = {{kPictureA, 4, 3},
                     padded,
                     {kOtherFormatPicture, 3, 3, 0x565},
                     fixtures::PictureSpec::NoPicture(kRowWithoutPicture),
                     {kPictureC, 6, 6},
                     {kEmptyPicture, 0, 2},
                     second7};
    spec.extraPartitions = {{fixtures::FourCc("aupd"), 0x800, 0x11}};
    spec.correctChecksums = correctChecksums;
    return spec;
}

void CliTest::SetUp() {
    PngFolderTest::SetUp();
    // Only the path is set here. No firmware exists until a test calls WriteFirmware, which
    // replaces whatever an earlier call wrote.
    m_firmware = PathOf("firmware.bin");
}

fixtures::FirmwareLayout CliTest::WriteFirmware(const fixtures::FirmwareSpec& spec) {
    fixtures::FirmwareLayout layout = fixtures::BuildFirmware(spec);
    fixtures::WriteFile(m_firmware, layout.bytes);
    return layout;
}

// Holds names only, so comparing two sets shows files added or removed but not files rewritten;
// tests compare FirmwareBytes for that.
std::set<std::string> CliTest::Entries() const {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
        entries.insert(entry.path().string());
    }
    return entries;
}

std::string CliTest::WriteEditedPng(const std::string& name, uint32_t width,
                                    uint32_t height) const {
    // Red runs through 9, 49, 89, 129, 169 and 209 and then repeats. A 4-bit channel widened to 8
    // bits is a multiple of 17, and none of these is, nor are 200, 100 and 250.
    std::vector<std::array<uint8_t, 4>> pixels;
    for (uint32_t i = 0; i < width * height; ++i) {
        // Channel values between the 4-bit steps, which no picture decodes to.
        pixels.push_back({static_cast<uint8_t>(9 + 40 * (i % 6)), 200, 100, 250});
    }
    return WritePng(name, fixtures::EncodeRgbaPng(width, height, pixels));
}

}  // namespace tessel::testing
