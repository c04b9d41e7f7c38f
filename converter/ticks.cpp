#include "converter/ticks.h"

uint32_t samplesFor(TickClock& clock, uint8_t ticks)
{
    // At most 255 * 7569408 + 3124, well inside 32 bits.
    uint32_t scaled = ticks * tickSamplesNumerator + clock.remainder;
    clock.remainder = scaled % tickSamplesDenominator;
    return scaled / tickSamplesDenominator;
}

// Sample counts stay within 32 bits (a VGM header's), so none of the
// products below comes near 64.

uint64_t tickStartSample(uint64_t tick)
{
    return tick * tickSamplesNumerator / tickSamplesDenominator;
}

uint64_t tickOfSample(uint64_t sample)
{
    // The last t with t * N / D < sample + 1.
    return ((sample + 1) * tickSamplesDenominator - 1) / tickSamplesNumerator;
}

uint64_t ticksNearest(uint64_t samples)
{
    return (samples * tickSamplesDenominator + tickSamplesNumerator / 2) / tickSamplesNumerator;
}
