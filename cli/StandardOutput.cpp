#include "cli/StandardOutput.h"

#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace tessel::cli {

namespace {

#ifdef _WIN32
int WriteSome(const char* bytes, size_t length) {
    return ::_write(STDOUT_FILENO, bytes, static_cast<unsigned>(length));
}
#else
ssize_t WriteSome(const char* bytes, size_t length) {
    return ::write(STDOUT_FILENO, bytes, length);
}
#endif

}  // namespace

StandardOutput::StandardOutput() {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    // What was printed through stdio before goes out first.
    std::fflush(stdout);
    m_previous = std::cout.rdbuf(this);
}

StandardOutput::~StandardOutput() {
    Drain();
    std::cout.rdbuf(m_previous);
}

int StandardOutput::Finish() {
    Drain();
    return m_error;
}

bool StandardOutput::WriteAll(const char* bytes, size_t length) {
    while (length > 0 && m_error == 0) {
        const auto written = WriteSome(bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of nothing to a descriptor that took bytes before would repeat forever.
            m_error = written < 0 ? errno : EIO;
            break;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return m_error == 0;
}

bool StandardOutput::Drain() {
    const bool drained = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return drained;
}

StandardOutput::int_type StandardOutput::overflow(int_type character) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize length) {
    if (m_error != 0) {
        return 0;
    }
    // Large pieces (a PNG) go out as they are, past the buffer.
    if (static_cast<size_t>(length) >= m_buffer.size()) {
        return Drain() && WriteAll(text, static_cast<size_t>(length)) ? length : 0;
    }
    return std::streambuf::xsputn(text, length);
}

int StandardOutput::sync() {
    return Drain() ? 0 : -1;
}

}  // namespace tessel::cli
