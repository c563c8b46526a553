#pragma once

// A value or the reason it could not be had: what every fallible function of the core returns.

#include <tl/expected.hpp>

#include "base/Error.h"

namespace tessel {

template <typename T>
using Expected = tl::expected<T, Error>;

inline tl::unexpected<Error> Failure(Error error) {
    return tl::unexpected<Error>(std::move(error));
}

inline tl::unexpected<Error> Failure(ErrorCode code, std::string path = {},
                                     std::string reason = {}) {
    return tl::unexpected<Error>(Error(code, std::move(path), std::move(reason)));
}

inline tl::unexpected<Error> Failure(ErrorCode code, std::string path, Cause cause,
                                     std::string where = {}, std::string reason = {}) {
    return tl::unexpected<Error>(
        Error(code, std::move(path), cause, std::move(where), std::move(reason)));
}

}  // namespace tessel
