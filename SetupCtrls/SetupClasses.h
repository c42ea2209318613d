#pragma once
// The setup controls a page layout may name, and the supporter's events with values, for a
// layout loader.

class LayoutLoader;

// Registers TTwoJumper, TThreeJumper, TRadioPanel, TBoardImage, TBoardHighlight and
// TSetupSupporter, and lets a layout bind OnGetCardString and OnGetCalibString by name.
void registerSetupControls(LayoutLoader& loader);
