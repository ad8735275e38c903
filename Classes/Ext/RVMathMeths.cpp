/*
 * Draws pseudo-random numbers from a fixed table of 200 values, beside small helpers for angles,
 * time and the battle grid. Series draws go through nextTableValue and share one counter, so a
 * draw made anywhere shifts the results of later ones. Keyed draws read the table directly and
 * leave that counter alone. Both integer forms widen the range by one and round down, so that the
 * upper bound can come up too.
 */
#include "Ext/RVMathMeths.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGridHalfWidth = 45;
constexpr float kGridOriginX = 640;
constexpr float kGridStepX = 12;
constexpr int kGridRowOffset = 65;
constexpr float kGridStepY = 6;
constexpr float kGridOriginY = -40;
constexpr float kGridTopMargin = 60;
constexpr double kPi = 3.14159265;

int rv_randCounter = 0;

// Rounds down, so -0.5 gives -1 where a plain cast would give 0. The upper limit is the largest
// float below 2^31, because casting a float outside the int range is undefined.
int truncateToInt(float value)
{
    // std::clamp would let NaN through to the cast.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::floor(value), -2147483648.0F, 2147483520.0F));
}

} // namespace

const std::array<float, RVMathMeths::kTableSize> RVMathMeths::kRandomTable = {
    0.264345F, 0.850785F, 0.138896F, 0.427164F, 0.353874F, 0.562798F, 0.949151F, 0.385279F, 0.378017F, 0.329568F,
    0.056227F, 0.013966F, 0.517498F, 0.986394F, 0.151156F, 0.952969F, 0.429119F, 0.228422F, 0.173696F, 0.709967F,
    0.474542F, 0.850594F, 0.061494F, 0.145911F, 0.224970F, 0.670737F, 0.419360F, 0.592038F, 0.582816F, 0.125428F,
    0.130895F, 0.760516F, 0.438281F, 0.233435F, 0.517027F, 0.354275F, 0.950092F, 0.644141F, 0.483371F, 0.561248F,
    0.998131F, 0.683446F, 0.800095F, 0.625411F, 0.274120F, 0.661913F, 0.728334F, 0.190372F, 0.907977F, 0.604410F,
    0.249986F, 0.245564F, 0.145685F, 0.501891F, 0.265724F, 0.838818F, 0.838769F, 0.779256F, 0.911045F, 0.453652F,
    0.353864F, 0.108703F, 0.001124F, 0.743288F, 0.856588F, 0.198851F, 0.339351F, 0.173605F, 0.244095F, 0.197158F,
    0.906967F, 0.363700F, 0.657758F, 0.998935F, 0.741406F, 0.801567F, 0.289249F, 0.828663F, 0.207869F, 0.241399F,
    0.006073F, 0.783778F, 0.482849F, 0.318647F, 0.044550F, 0.289883F, 0.047897F, 0.772264F, 0.806466F, 0.828696F,
    0.331881F, 0.844641F, 0.965458F, 0.005648F, 0.409279F, 0.705275F, 0.153295F, 0.103726F, 0.414630F, 0.681516F,
    0.153103F, 0.192364F, 0.194365F, 0.747969F, 0.136044F, 0.147403F, 0.173207F, 0.527806F, 0.023125F, 0.427569F,
    0.095569F, 0.094702F, 0.335799F, 0.109533F, 0.185486F, 0.253470F, 0.745956F, 0.392039F, 0.193230F, 0.987326F,
    0.058330F, 0.324637F, 0.521200F, 0.193166F, 0.696919F, 0.782013F, 0.278716F, 0.039249F, 0.263497F, 0.490746F,
    0.450891F, 0.287433F, 0.434532F, 0.538810F, 0.481545F, 0.905767F, 0.340481F, 0.941537F, 0.973089F, 0.952431F,
    0.265273F, 0.146068F, 0.098178F, 0.117685F, 0.799569F, 0.711472F, 0.786100F, 0.422536F, 0.998344F, 0.129411F,
    0.465149F, 0.034863F, 0.360301F, 0.780566F, 0.430421F, 0.656187F, 0.742131F, 0.908534F, 0.284931F, 0.095350F,
    0.221539F, 0.546710F, 0.254233F, 0.411198F, 0.689978F, 0.790895F, 0.559311F, 0.250543F, 0.097624F, 0.146273F,
    0.524906F, 0.847209F, 0.489063F, 0.754623F, 0.528986F, 0.547590F, 0.424524F, 0.383723F, 0.648421F, 0.238763F,
    0.703727F, 0.610132F, 0.214148F, 0.886435F, 0.081346F, 0.078799F, 0.909557F, 0.157561F, 0.030945F, 0.091737F,
    0.625847F, 0.639439F, 0.656460F, 0.267509F, 0.318148F, 0.932739F, 0.531660F, 0.075878F, 0.152194F, 0.250935F,
};

// Steps first and reads afterwards: from the initial counter of 0 the first draw is entry 1
// (0.850785), and after entry 199 the series goes on at entry 0.
float RVMathMeths::nextTableValue()
{
    ++rv_randCounter;
    if (rv_randCounter >= static_cast<int>(kTableSize)) {
        rv_randCounter = 0;
    }
    return kRandomTable[static_cast<size_t>(rv_randCounter)];
}

int RVMathMeths::getRandCounter()
{
    return rv_randCounter;
}

// Putting back a value from getRandCounter replays the draws that followed it; 4 makes entry 5 the
// next one.
void RVMathMeths::setRandCounter(int counter)
{
    rv_randCounter = counter;
}

float RVMathMeths::get_random(float a, float b)
{
    return a + (b - a) * nextTableValue();
}

// With a = 1, b = 6 and the table value 0.850785, r is about 6.10 and the result 6.
int RVMathMeths::get_random_int(int a, int b)
{
    const float r = get_random(static_cast<float>(a), static_cast<float>(b + 1));
    // Float rounding can land on b + 1 although the table stays below 1: with a = b = 16777216, b
    // + 1 has no float of its own and becomes 16777216 again.
    return r == static_cast<float>(b + 1) ? b : truncateToInt(r);
}

float RVMathMeths::get_random_with_key(float a, float b, int key)
{
    // Keys are not negative; a negative one takes its non-negative remainder.
    const int size = static_cast<int>(kTableSize);
    // Keys repeat every 200. The second remainder is needed because -1 % 200 is -1 in C++; it
    // becomes entry 199.
    const int index = ((key % size) + size) % size;
    return a + (b - a) * kRandomTable[static_cast<size_t>(index)];
}

int RVMathMeths::get_random_int_with_key(int a, int b, int key)
{
    const float r = get_random_with_key(static_cast<float>(a), static_cast<float>(b + 1), key);
    return r == static_cast<float>(b + 1) ? b : truncateToInt(r);
}

// Uses up one draw of the shared series.
int RVMathMeths::get_random_plus_or_minus()
{
    return nextTableValue() >= 0.5F ? 1 : -1;
}

// The result lies between -180 and 180, with 0 along +x and 90 along +y; two equal points give 0.
float RVMathMeths::get_angle(const engine::Vec2& p1, const engine::Vec2& p2)
{
    return static_cast<float>(std::atan2(p2.y - p1.y, p2.x - p1.x) * 180 / kPi);
}

int32_t RVMathMeths::get_current_time()
{
    const double now = engine::Clock::get().wallSeconds();
    const auto seconds = static_cast<int64_t>(now);
    const auto micros = static_cast<int64_t>((now - static_cast<double>(seconds)) * 1e6);
    // The unsigned step keeps the low 32 bits, so the result can be negative and repeats after
    // about 49.7 days.
    return static_cast<int32_t>(static_cast<uint32_t>(seconds * 1000 + micros / 1000));
}

engine::Vec2 RVMathMeths::get_pos_by_grid(BattleGridCell& cell)
{
    // Written back to the caller's cell. The limits put x between 100 and 1180.
    cell.x = std::clamp(cell.x, -kGridHalfWidth, kGridHalfWidth);
    const float x = kGridOriginX + kGridStepX * static_cast<float>(cell.x);
    float y = static_cast<float>(cell.y - kGridRowOffset) * kGridStepY + kGridOriginY;
    const float top = engine::Director::getInstance().getWinSize().height / 2 - kGridTopMargin;
    // Caps the point only, not cell.y: at a window height of 720, row 130 would give 350 and is
    // held at 300.
    y = std::min(y, top);
    return {x, y};
}
