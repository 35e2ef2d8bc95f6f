#pragma once
// The kinds of event the page queues for the backend (page.js uses the same
// numbers). Each carries up to three numbers and, for text, a string.
namespace briko {

enum PageEvent : int {
  PageEventNone = 0,        // the queue is empty
  PageEventMove = 1,        // x, y on the stage, in page units
  PageEventButton = 2,      // x, y, button bit (1, 2, 4) plus 8 when pressed
  PageEventKey = 3,         // key position (USB usage), Num Lock on
  PageEventText = 4,        // the text a key typed, in UTF-8
  PageEventScreenshot = 5,  // F12
  PageEventExposed = 6,     // the canvas lost its picture (resized)
  PageEventSpeed = 7,       // the speed chosen (1, 2, 4, 8; 0 full; -1 the next)
};

}  // namespace briko
