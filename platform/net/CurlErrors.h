#pragma once

namespace platform {

// The URL-loading code for a libcurl result code and the connection's system error number.
int urlErrorCodeForCurl(int curlCode, long osErrno);

}  // namespace platform
