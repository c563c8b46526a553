#pragma once

// Standard output as tessel-cli writes it, through std::cout. stdio keeps only an error flag once
// a write fails: errno, the reason, is gone by the time the program ends, when a closed pipe
// (with SIGPIPE ignored) failed a write in the middle of the output. This keeps the first reason.

#include <array>
#include <streambuf>

namespace tessel::cli {

class StandardOutput : public std::streambuf {
public:
    // Takes the place of std::cout's buffer until destroyed.
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Writes out what is buffered. The errno of the first write that failed, 0 while none has;
    // after a failure, nothing more is written.
    int Finish();

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize length) override;
    int sync() override;

private:
    bool Drain();
    bool WriteAll(const char* bytes, size_t length);

    std::array<char, 65536> m_buffer{};
    int m_error = 0;
    std::streambuf* m_previous = nullptr;
};

}  // namespace tessel::cli
