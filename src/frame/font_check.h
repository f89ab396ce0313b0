#pragma once
struct App;
// Told once as the program starts, on the blank screen before the start
// screen: the faces of the PDF pages are not installed, so the printouts
// come into DRUCK as job files only, without their PDF. Nothing when they
// are there. The program goes on either way.
void TellMissingPdfFaces(App& app);
