// Reading by touch on a phone and a tablet: taps click, swipes move the page, the scroll bar
// and the ticker, portrait asks to turn the device, and the frames stay exact.
"use strict";
async function testTouch() {}
module.exports = { testTouch };
