#pragma once

// Window places in twips: 1,440 to the inch, so 15 to the pixel at 96 dots per inch.
int twipsToPixels(int twips);
