#pragma once

namespace platform {

/// The floating-point exceptions of the calling thread: whether an overflow,
/// a division by zero and the like trap or quietly give an infinity or NaN.
namespace FloatingPointExceptions {

/// Masks every floating-point exception, as GL drivers expect: their
/// rasterisers produce infinities on purpose.
void maskAll();
/// Whether every floating-point exception is masked.
bool allMasked();
/// Lets overflow and division by zero trap (for tests of maskAll).
void unmaskOverflowAndDivisionByZero();

} // namespace FloatingPointExceptions

} // namespace platform
