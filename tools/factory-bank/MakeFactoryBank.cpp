// Builds the factory bank that the plug-in embeds: 16 named programs, then 112
// init programs, 857,088 bytes.
//
//   make-factory-bank <file>           writes the bank to <file>
//   make-factory-bank --check <file>   exits 1 unless <file> holds exactly that bank
//
// Regenerate the committed bank with one command from the repository root:
//   cmake --build build --target regenerate_factory_bank
#include "ProgramRecord.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One named program: its name and the (parameter id, step) pairs that differ from the init steps;
// ids and ranges are checked only when the bank is built.
struct NamedProgram
{
    const char* name;
    std::vector<std::pair<const char*, int>> steps; // steps other than the default
};

// clang-format off
const NamedProgram namedPrograms[] = {
    { "Zelvinomk2 Tape Echo", {} },
    { "EchoGamma", { { "rpt_rate", 27 }, { "intensity", 76 }, { "echo_vol", 127 }, { "eq_bass", 78 },
                     { "eq_treb", 90 }, { "rev_vol", 0 }, { "motor_flut", 39 }, { "tape_qual", 80 },
                     { "tape_jun", 39 }, { "47_chor", 1 }, { "st_wide", 6 } } },
    { "Practically digital", { { "input_r", 63 }, { "rpt_rate", 65 }, { "intensity", 49 }, { "rev_vol", 0 },
                               { "sync_sw", 1 }, { "hiss_lev", 0 }, { "hum_lev", 0 }, { "circ_wear", 0 },
                               { "motor_flut", 0 }, { "motor_lag", 0 }, { "tape_len", 0 }, { "tape_qual", 127 },
                               { "tape_jun", 0 }, { "eh_qual", 127 } } },
    { "Just springs", { { "mode_sel", 11 }, { "rev_vol", 27 }, { "st_wide", 16 } } },
    { "Tedious blues", { { "mode_sel", 8 }, { "rpt_rate", 0 }, { "intensity", 0 }, { "echo_vol", 127 },
                         { "rev_vol", 0 }, { "tape_len", 0 }, { "eh_qual", 32 }, { "h2_azim", 104 },
                         { "h3_azim", 28 }, { "47_sos", 1 }, { "47_ssl", 24 }, { "st_wide", 127 } } },
    { "Needs service", { { "mode_sel", 10 }, { "rpt_rate", 32 }, { "intensity", 74 }, { "eq_bass", 80 },
                         { "eq_treb", 45 }, { "rev_vol", 9 }, { "hiss_lev", 47 }, { "hum_lev", 58 },
                         { "hum_freq", 1 }, { "circ_wear", 106 }, { "motor_flut", 127 }, { "tape_len", 0 },
                         { "tape_qual", 0 }, { "tape_jun", 114 }, { "eh_qual", 32 }, { "eh_azim", 81 },
                         { "wh_qual", 26 }, { "wh_azim", 54 }, { "h1_azim", 79 }, { "h2_azim", 49 },
                         { "h3_azim", 81 } } },
    { "Dirty Sound on Sound", { { "mode_sel", 11 }, { "rpt_rate", 0 }, { "intensity", 101 }, { "echo_vol", 127 },
                                { "eq_bass", 99 }, { "rev_vol", 0 }, { "hiss_lev", 0 }, { "hum_lev", 0 },
                                { "circ_wear", 127 }, { "motor_flut", 0 }, { "motor_lag", 0 }, { "tape_len", 0 },
                                { "tape_qual", 127 }, { "tape_jun", 0 }, { "eh_qual", 127 }, { "47_sos", 1 },
                                { "47_ssl", 127 }, { "47_H4q", 127 }, { "47_H4a", 76 } } },
    { "Noise from space", { { "mode_sel", 4 }, { "rpt_rate", 0 }, { "intensity", 40 }, { "echo_vol", 102 },
                            { "eq_bass", 43 }, { "eq_treb", 77 }, { "rev_vol", 0 }, { "hiss_lev", 127 },
                            { "hum_lev", 102 }, { "circ_wear", 127 }, { "tape_len", 0 }, { "tape_qual", 36 },
                            { "tape_jun", 100 }, { "eh_qual", 36 }, { "h1_qual", 21 }, { "h1_azim", 87 },
                            { "h2_azim", 80 }, { "h3_azim", 76 }, { "st_wide", 6 } } },
    { "Self-oscillation (LOUD!)", { { "intensity", 127 } } },
    { "Stereo BBD Chorus", { { "mode_sel", 11 }, { "echo_vol", 0 }, { "rev_vol", 0 }, { "47_chor", 1 },
                             { "st_wide", 12 } } },
    { "Bad junction", { { "mode_sel", 4 }, { "rpt_rate", 127 }, { "intensity", 0 }, { "echo_vol", 127 },
                        { "rev_vol", 0 }, { "hiss_lev", 31 }, { "hum_lev", 31 }, { "circ_wear", 90 },
                        { "motor_flut", 127 }, { "tape_len", 0 }, { "tape_qual", 30 }, { "tape_jun", 127 },
                        { "eh_qual", 127 }, { "h1_qual", 26 }, { "st_wide", 11 } } },
    { "Wrong azimuth", { { "rpt_rate", 91 }, { "intensity", 32 }, { "rev_vol", 0 }, { "eh_azim", 0 },
                         { "wh_azim", 127 }, { "h3_qual", 0 } } },
    { "Raindrops", { { "mode_sel", 10 }, { "rpt_rate", 127 }, { "intensity", 89 }, { "eq_bass", 94 },
                     { "eq_treb", 24 }, { "rev_vol", 0 }, { "hiss_lev", 0 }, { "hum_lev", 0 },
                     { "tape_jun", 0 }, { "eh_qual", 110 }, { "wh_qual", 48 }, { "h1_qual", 84 },
                     { "h2_qual", 47 }, { "h3_qual", 85 }, { "47_sos", 1 }, { "47_ssl", 40 },
                     { "st_wide", 127 } } },
    { "The essence of echo", { { "mode_sel", 9 }, { "rpt_rate", 40 }, { "intensity", 97 }, { "echo_vol", 39 },
                               { "rev_vol", 0 } } },
    { "Morphing whistle", { { "mode_sel", 10 }, { "rpt_rate", 127 }, { "intensity", 127 }, { "echo_vol", 26 },
                            { "eq_treb", 3 }, { "rev_vol", 0 }, { "hiss_lev", 127 }, { "motor_flut", 127 },
                            { "tape_jun", 80 }, { "h1_azim", 127 }, { "h2_azim", 127 }, { "h3_azim", 20 } } },
    { "Permanent tape", { { "mode_sel", 4 }, { "rpt_rate", 127 }, { "intensity", 0 }, { "rev_vol", 0 },
                          { "tape_len", 0 }, { "eh_qual", 0 }, { "eh_azim", 89 }, { "wh_qual", 80 } } },
};
// clang-format on
static_assert(std::size(namedPrograms) == 16, "the factory bank has 16 named programs");

// Fills every slot of bank: the named programs first, in table order, then init programs up to
// kNumPrograms. On the first bad step it prints the reason to stderr and returns false, leaving
// the bank part-filled.
bool buildFactoryBank(ProgramBank& bank)
{
    int32_t defaults[kNumParameters];
    float initNormalised[kNumParameters];
    // defaults holds the init step of each parameter and initNormalised holds the values the init
    // programs store; both come from getInitSteps.
    getInitSteps(defaults, initNormalised);

    int number = 0;
    for (const auto& program : namedPrograms)
    {
        int32_t steps[kNumParameters];
        // Each named program starts from the init steps, so any parameter its list leaves out
        // keeps its default.
        std::memcpy(steps, defaults, sizeof(steps));
        // A parameter listed twice takes its last step.
        for (const auto& [id, step] : program.steps)
        {
            const int index = findParameterIndexById(id);
            // An unknown id, a negative step or a step above the parameter's max stops the whole
            // build; main then exits 1 without touching the output file.
            if (index < 0 || step < 0 || step > parameterInfo[index].max)
            {
                std::fprintf(stderr, "program %s: bad step %s %d\n", program.name, id, step);
                return false;
            }
            steps[index] = step;
        }
        // Named programs carry their normalised values as if stored.
        float normalised[kNumParameters];
        // Each normalised value is the step over the max: a step of 76 with a max of 127 gives
        // about 0.598.
        for (int i = 0; i < kNumParameters; ++i)
            normalised[i] = float(steps[i]) / float(parameterInfo[i].max);
        // Named and init programs differ in their category string as well as in their steps.
        bank[std::size_t(number)] = makeProgramRecord(program.name, "Fx|Delay|Reverb|Stereo", kFactoryProgramVersion,
                                                      steps, normalised);
        ++number;
    }
    // number is 16 here, so the init programs run from Init Program 16 to the last slot.
    for (; number < kNumPrograms; ++number)
    {
        char name[32];
        // snprintf cuts short any name that would not fit in 32 bytes with its terminator.
        std::snprintf(name, sizeof(name), "Init Program %d", number);
        // Init programs reuse the init steps and the normalised values from getInitSteps rather
        // than dividing by the max.
        bank[std::size_t(number)] = makeProgramRecord(name, "Fx|Delay|Mono|Reverb", kFactoryProgramVersion, defaults,
                                                      initNormalised);
    }
    return true;
}
} // namespace

// Exits 0 on success; 1 when the bank cannot be built, the check fails or the file cannot be
// written; and 2 on a usage error.
int main(int argc, char** argv)
{
    // Check mode needs exactly two arguments with --check first; a single argument means write
    // mode, and two arguments without --check is a usage error.
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && ! check)
    {
        std::fprintf(stderr, "usage: %s <file> | --check <file>\n", argv[0]);
        return 2;
    }
    // In both modes the file is the last argument.
    const char* path = argv[argc - 1];

    // The bank is built on the heap; at the size given above it is large for a stack frame.
    auto bank = std::make_unique<ProgramBank>();
    if (! buildFactoryBank(*bank))
        return 1;
    // The file holds the bank's in-memory bytes as they are, so writing and checking both use
    // exactly kBankBytes of this buffer.
    const char* bytes = reinterpret_cast<const char*>(bank->data());

    if (check)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing or unreadable file reads as empty and so fails the size test.
        const std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The size is compared first, so memcmp never reads past the end of existing.
        if (existing.size() != kBankBytes || std::memcmp(existing.data(), bytes, kBankBytes) != 0)
        {
            std::fprintf(stderr, "%s is not the factory bank that this generator builds\n", path);
            return 1;
        }
        return 0;
    }

    // trunc discards any longer old contents, so the file ends after kBankBytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, std::streamsize(kBankBytes));
    // Closing before the test lets a failure to flush the last bytes show in the stream state, as
    // does a file that failed to open.
    out.close();
    if (! out)
    {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}
