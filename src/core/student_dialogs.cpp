/*
 * Holds the fixed wording of the four notices and returns the one asked for by reference.
 */
#include "core/student_dialogs.h"

namespace zorvel {

const NoticeText& GetNoticeText(Notice notice) {
    // The texts are function-local statics: all four are built on the first call, whichever notice
    // is wanted, and they last until the program ends, so a caller may keep the returned
    // reference.
    static const NoticeText broken{"Oops...",
                                   {"Oops...", "The Electrode has Broken!",
                                    "KCl is leaking out, and the Cells have Depolarized!",
                                    "Click OK to select New Cells and Solution!"},
                                   false};
    static const NoticeText partOne{"All Cells Pierced - Part One",
                                    {"All of the cells have now been pierced (or damaged).",
                                     "Review the cells' Membrane Potential Traces on the Graph.",
                                     "Then click OK to see the Averaged Trace."},
                                    true};
    static const NoticeText partTwo{"All Cells Pierced - Part Two",
                                    {"All of the cells have now been pierced (or damaged).",
                                     "The Average Membrane Potential has been calculated.",
                                     "Click OK to select new cells and solution."},
                                    true};
    static const NoticeText initiate{
        "Initiate Action Potential",
        {"The Cell has been Successfully Pierced!", "Click OK to initiate the Action Potential."},
        true};
    switch (notice) {
        case Notice::ElectrodeBroken:
            return broken;
        case Notice::AllCellsPiercedPartOne:
            return partOne;
        case Notice::AllCellsPiercedPartTwo:
            return partTwo;
        // Leaves the switch for the final return, which gives every path a valid reference. A
        // value outside the enumerators therefore also gets the action potential text.
        case Notice::InitiateActionPotential:
            break;
    }
    return initiate;
}

}  // namespace zorvel
