// SPDX-License-Identifier: MIT
#pragma once

// Installs the GTK alert dialog, the display's bell and the file chooser as
// the panels modules ask for from their sheets. Call once GTK is initialised.
void installGtkPanels();

// True while one of these panels waits for a person: the preview holds its
// frames meanwhile, as a modal panel holds the timers of the window behind it.
bool gtkPanelIsRunning();
