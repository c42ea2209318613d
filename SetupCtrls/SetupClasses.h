#pragma once
// Everything a setup page's layout may name, for a layout loader.

class LayoutLoader;

// Registers the standard controls (toolkit/StandardControls.h), TTwoJumper, TThreeJumper,
// TRadioPanel, TBoardImage, TBoardHighlight and TSetupSupporter, and lets a layout bind
// OnGetCardString and OnGetCalibString by name. The first call also tells assistive
// technologies how to read the drawn jumpers and rings.
void registerSetupControls(LayoutLoader& loader);
