#pragma once

namespace platform::web {

// The web content processes that web views made with the same pool share; a view given a pool of its own
// shares nothing with the others.
class ProcessPool {};

}  // namespace platform::web
