#pragma once

namespace platform {

/// Under the leak checker, sets the GL driver up with the checker looking
/// away; in other builds it does nothing. Called as each application object
/// starts.
void setUpGlDriverOutsideTheLeakCheck();

} // namespace platform
