/*
 * Holds the wording of the introduction wizard and the About box as compile-time constants.
 * DrawIntroPage uses one zero-based page index for both the heading and the text array, so entry 0
 * of each belongs to page 1 and the arrays must stay in step. The last index, kIntroPageCount - 1,
 * is also the page that gets the equation picture and the second text, so a page added at the end
 * would take those over from the present fifth one.
 */
#pragma once

#include <array>

namespace zorvel {

// Texts of the five introduction pages and the About box. "\200" is the subscript mark
// (byte 0x80) of the marked-text drawing; paragraphs are separated by one line feed.

inline constexpr int kIntroPageCount = 5;

// The wizard's own caption; the window shows the current page's caption instead.
inline constexpr char kIntroSheetCaption[] = "General Settings";

// These differ from the headings below only in the small "page". The "of 5" is plain text in both
// arrays and does not follow kIntroPageCount, so a new count means editing every string.
inline constexpr std::array<const char*, kIntroPageCount> kIntroPageCaptions = {
    "Introduction - page 1 of 5", "Introduction - page 2 of 5", "Introduction - page 3 of 5",
    "Introduction - page 4 of 5", "Introduction - page 5 of 5"};

// Drawn inside the page above the white box, in the large font, whereas the captions belong to the
// window.
inline constexpr std::array<const char*, kIntroPageCount> kIntroPageHeadings = {
    "Introduction - Page 1 of 5", "Introduction - Page 2 of 5", "Introduction - Page 3 of 5",
    "Introduction - Page 4 of 5", "Introduction - Page 5 of 5"};

// Adjacent literals join into one string, and just the comma after a page's last literal ends that
// page. If a comma were lost, two pages would merge and the array would still compile, with a null
// pointer as its last entry. Line ends add no space, so each literal that breaks between words
// carries its own trailing blank. The mark is written in octal because such an escape takes at
// most three digits; a hexadecimal one would swallow a following letter such as the "a" in
// "\200a". Every subscript character needs its own mark, as in "\200N\200a".
inline constexpr std::array<const char*, kIntroPageCount> kIntroPageTexts = {
    // Page 1
    "The aim of the Zorvel program is to show how both the Resting Membrane Potential and the "
    "Action Potential peak of excitable cells depend on the ionic composition of the solution "
    "bathing the cells and the relative permeability of their membranes.\n"
    "After an introductory exercise designed to illustrate how the membrane potentials and ion "
    "selectivity depend on the opening of selective ion channels, the two main exercises will "
    "simulate actual experiments to measure Resting and Action Potentials with real "
    "microelectrodes, in which the program user can move the microelectrodes on the screen, to "
    "impale the cells.",
    // Page 2
    "The aim of this simulation is to investigate the response of excitable cells to changes in "
    "the external [K]\200o or [Na]\200o concentrations. It will be achieved in much the same way "
    "that it would with actual microelectrode measurements.\n"
    "It is assumed that internal [K]\200i and [Na]\200i concentrations are 150.0 and 15.0 mmol/l "
    "respectively and constant, and that the anions are impermeant, as is the case with nerve "
    "cells, or muscle cells in solutions in which chloride is replaced by sulphate.\n"
    "Before any group of cells are impaled, [K]\200o values are chosen, the [Na]\200o "
    "concentration being automatically adjusted to maintain constant ionic strength. [K]\200o "
    "should be between 0.5 and 150.0 mmol/l.",
    // Page 3
    "Movement : The direction and initiation of electrode movement is controlled by clicking "
    "the mouse on the Up, Down, Left and Right buttons. Movement is stopped by clicking on the "
    "Stop button. On the Keyboard, you can use the arrow Cursor keys to start movement, and use "
    "the 'End' key to stop. For a successful impalement, only the tip of the microelectrode "
    "should enter the cell.  \n"
    "As an electrode impales an intact cell an optional tone can sound to give an audio "
    "feedback signal, with frequency proportional to membrane potential, as in experimental "
    "usage. Using the 'Sound' menu, the Sound can be turned off, set to just use beeps or "
    "turned on again. This requires a Sound Card and Speakers.",
    // Page 4
    "Travelling straight through a cell without stopping, results in that cell being ruptured "
    "and a zero membrane potential being recorded. Also, as in the laboratory situation, once a "
    "cell has been impaled, the electrode must be withdrawn from that cell, before the "
    "electrode is inserted into another cell. Failure to do this will also result in a zero "
    "membrane potential being recorded for the next cell.\n"
    "When all the cells in a group have been impaled, the non-zero values will be averaged and "
    "the SEM calculated. Random noise has been added to simulate typical experimental "
    "variation. The average value will then be recorded with the [K]\200o concentration in the "
    "right panel and a new solution may be chosen for a new group of cells.",
    // Page 5, above the equation
    "Once a reasonable range of [K]\200o concentrations have been examined, the results can be "
    "displayed graphically on a semi-log plot, and the following GHK equation used to fit a "
    "curve to the data and calculate the Na/K permeability ratio: ",
};

// Page 5, below the equation.
inline constexpr char kIntroPage5SecondText[] =
    "where V\200m is the membrane potential, P\200N\200a\200/\200K is the Na/K permeability "
    "ratio, R is the gas constant, T is the temperature in K, and F is the Faraday Constant. "
    "P\200N\200a\200/\200K should be somewhere between 0.0001 and 1.0 for resting potentials "
    "and between 1 and 100 for the peak of the action potential.\n"
    "N.B. Just briefly click on the Movement Buttons, don't hold them on.";

// The About box.
inline constexpr char kAboutWelcome[] = "Welcome to";
// The program name is also written out in the text of page 1, so a new name has to be entered in
// both places.
inline constexpr char kAboutProgramName[] = "Zorvel for Windows";
// Plain text that is not derived from a build setting, so it has to be edited by hand for a new
// version.
inline constexpr char kAboutVersion[] = "Version 1.2";
inline constexpr char kAboutClose[] = "Close";

}  // namespace zorvel
