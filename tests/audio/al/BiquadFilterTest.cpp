// Biquad set-ups against the cookbook formulas, and their responses.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "audio/al/BiquadFilter.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Already divided by a0, which is why there is no a0 member.
struct Coefficients {
    double b0, b1, b2, a1, a2;
};

// The cookbook's formulas with A the shelf amplitude (peaking: its square root) and
// alpha = sin(w0) / (2Q).
Coefficients Cookbook(int type, double gain, double f0, double reciprocalQ) {
    // f0 is a fraction of the sample rate, so 0.5 would give w0 = pi.
    const double w0 = 2 * kPi * f0, c = std::cos(w0), alpha = std::sin(w0) / 2 * reciprocalQ;
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    if (type == BIQUAD_HIGH_SHELF || type == BIQUAD_LOW_SHELF) {
        // The sign s flips the cosine terms, so one set of formulas gives both shelves. A is the
        // gain itself, hence a plateau of gain squared.
        const double A = gain, s = type == BIQUAD_HIGH_SHELF ? 1 : -1;
        b0 = A * ((A + 1) + s * (A - 1) * c + 2 * std::sqrt(A) * alpha);
        b1 = -2 * s * A * ((A - 1) + s * (A + 1) * c);
        b2 = A * ((A + 1) + s * (A - 1) * c - 2 * std::sqrt(A) * alpha);
        a0 = (A + 1) - s * (A - 1) * c + 2 * std::sqrt(A) * alpha;
        a1 = 2 * s * ((A - 1) - s * (A + 1) * c);
        a2 = (A + 1) - s * (A - 1) * c - 2 * std::sqrt(A) * alpha;
    } else if (type == BIQUAD_PEAKING) {
        // At the centre the response is (alpha * A) / (alpha / A) = A * A, so the square root
        // makes the peak equal to the gain.
        const double A = std::sqrt(gain);
        b0 = 1 + alpha * A, b1 = -2 * c, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * c, a2 = 1 - alpha / A;
    } else if (type == BIQUAD_LOW_PASS) {
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    } else if (type == BIQUAD_HIGH_PASS) {
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    } else if (type == BIQUAD_BAND_PASS) {
        b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// Evaluates the transfer function on the unit circle: 0 is DC (z1 = 1) and 0.5 is half the sample
// rate (z1 = -1). The leading 1.0 below stands for the normalised a0.
double Magnitude(const BiquadFilter& f, double normalisedFrequency) {
    const std::complex<double> z1 = std::polar(1.0, -2 * kPi * normalisedFrequency);
    const std::complex<double> z2 = z1 * z1;
    const double b0 = f.b0, b1 = f.b1, b2 = f.b2, a1 = f.a1, a2 = f.a2;
    return std::abs((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

TEST(BiquadFilter, SetupMatchesTheCookbookForEveryType) {
    // Steps through the integer values of the types, so a type numbered outside these two ends
    // would go untested.
    for (int type = BIQUAD_HIGH_SHELF; type <= BIQUAD_BAND_PASS; ++type)
        for (const double gain : {0.25, 1.0, 3.5})
            for (const double f0 : {100.0 / 48000, 1000.0 / 48000, 9000.0 / 48000}) {
                // The slope formula serves every type here merely as a common width; both sides
                // get the same rq, so the comparison stays fair.
                const float rq = ReciprocalQFromSlope(static_cast<float>(gain), 0.75f);
                BiquadFilter f;
                BiquadFilter::Setup(f, type, static_cast<float>(gain), static_cast<float>(f0), rq);
                const Coefficients c = Cookbook(type, gain, f0, rq);
                SCOPED_TRACE(testing::Message() << "type " << type << " gain " << gain << " f0 " << f0);
                // The tolerance is absolute for coefficients up to 1 and relative above: a value
                // of 12 may be off by 0.0012.
                EXPECT_NEAR(f.b0, c.b0, 1e-4 * std::max(1.0, std::fabs(c.b0)));
                EXPECT_NEAR(f.b1, c.b1, 1e-4 * std::max(1.0, std::fabs(c.b1)));
                EXPECT_NEAR(f.b2, c.b2, 1e-4 * std::max(1.0, std::fabs(c.b2)));
                EXPECT_NEAR(f.a1, c.a1, 1e-4 * std::max(1.0, std::fabs(c.a1)));
                EXPECT_NEAR(f.a2, c.a2, 1e-4 * std::max(1.0, std::fabs(c.a2)));
            }
}

TEST(BiquadFilter, PeakingMagnitudeAtTheCentreIsTheGainAndShelvesReachTheSquare) {
    // Gains below and above 1 cover both cut and boost. A gain of 0.5 must give 0.5 at the peak
    // but 0.25 on a shelf's plateau.
    for (const float gain : {0.126f, 0.5f, 2.0f, 7.943f}) {
        BiquadFilter peak;
        const float f0 = 1000.0f / 48000;
        BiquadFilter::Setup(peak, BIQUAD_PEAKING, gain, f0, ReciprocalQFromBandwidth(f0, 1.0f));
        EXPECT_NEAR(Magnitude(peak, f0), gain, 1e-3 * gain);
        EXPECT_NEAR(Magnitude(peak, 0), 1.0, 1e-3);
        BiquadFilter low, high;
        BiquadFilter::Setup(low, BIQUAD_LOW_SHELF, gain, 200.0f / 48000, ReciprocalQFromSlope(gain, 0.75f));
        BiquadFilter::Setup(high, BIQUAD_HIGH_SHELF, gain, 6000.0f / 48000, ReciprocalQFromSlope(gain, 0.75f));
        // For a corner this low, the numerator and denominator sums at DC nearly cancel, which
        // magnifies rounding in the coefficients; hence the wider tolerance.
        EXPECT_NEAR(Magnitude(low, 0), gain * gain, 2e-3 * gain * gain); // single-precision coefficients
        EXPECT_NEAR(Magnitude(high, 0.5), gain * gain, 1e-3 * gain * gain);
        EXPECT_NEAR(Magnitude(high, 0), 1.0, 1e-3);
    }
}

TEST(BiquadFilter, UnsetFilterIsSilentAndProcessingKeepsHistories) {
    BiquadFilter silent;
    EXPECT_EQ(silent.ProcessSample(1.0f), 0.0f);
    BiquadFilter f;
    BiquadFilter::Setup(f, 99, 1.0f, 0.1f, 1.0f); // unknown type: the identity
    const float in[3] = {0.5f, -0.25f, 0.125f};
    float out[3];
    f.ProcessRun(out, in, 3);
    EXPECT_FLOAT_EQ(out[2], 0.125f);
    // x1 is the newest input and x2 the one before, so after three samples they hold in[2] and
    // in[1].
    EXPECT_FLOAT_EQ(f.x1, 0.125f);
    EXPECT_FLOAT_EQ(f.x2, -0.25f);
    BiquadFilter::Setup(f, BIQUAD_LOW_PASS, 1.0f, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(f.x1, 0.125f) << "set-up keeps the histories";
}

TEST(BiquadFilter, FilterPairModesRunWhatTheyNameAndCarryHistories) {
    BiquadFilter a, b;
    BiquadFilter::Setup(a, BIQUAD_LOW_PASS, 1, 0.05f, 1.4f);
    BiquadFilter::Setup(b, BIQUAD_HIGH_PASS, 1, 0.01f, 1.4f);
    float in[300], out[300];
    for (int i = 0; i < 300; ++i) in[i] = std::sin(i * 0.3f);
    // Compares pointers: mode 0 hands back the input buffer itself, so out must not be read after
    // this call.
    EXPECT_EQ(RunFilterPair(a, b, out, in, 300, 0), in);
    // Even without filtering the histories advance, with b's outputs equal to its inputs, so a
    // later switch to a filtering mode continues from the right samples.
    EXPECT_FLOAT_EQ(a.x1, in[299]);
    EXPECT_FLOAT_EQ(b.y2, in[298]);

    // The copies all start from the same histories, so the block run can be checked against
    // feeding each sample through one filter and then the other.
    BiquadFilter a2 = a, b2 = b, ref1 = a, ref2 = b;
    RunFilterPair(a2, b2, out, in, 300, 3);
    for (int i = 0; i < 300; ++i) EXPECT_NEAR(out[i], ref2.ProcessSample(ref1.ProcessSample(in[i])), 1e-6) << i;

    BiquadFilter a3 = a, b3 = b;
    RunFilterPair(a3, b3, out, in, 300, 1);
    // In mode 1 b's input history is the tail of out rather than of in, as b follows a in the
    // chain even when it is not the one filtering.
    EXPECT_FLOAT_EQ(b3.x1, out[299]);
    EXPECT_FLOAT_EQ(b3.x2, out[298]);
    // A block of one has no second-last sample to take, so the previous x1, in[299] from the run
    // before, has to move into x2.
    RunFilterPair(a3, b3, out, in, 1, 2);
    EXPECT_FLOAT_EQ(a3.x1, in[0]) << "a count of 1 shifts the histories by one";
    EXPECT_FLOAT_EQ(a3.x2, in[299]);
}

} // namespace
