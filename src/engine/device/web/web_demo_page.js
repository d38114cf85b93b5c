// The page's side of the demo's build (web_demo_main.cpp), linked with --js-library.
mergeInto(LibraryManager.library, {
  // The demo's script pauses here, in the middle of its calls, until the browser's next frame.
  pelloria_page_next_frame__deps: ['$Asyncify'],
  pelloria_page_next_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      requestAnimationFrame(function () { wakeUp(); });
    });
  },

  pelloria_page_demo_ended: function (status) {
    if (Module.onDemoEnded) Module.onDemoEnded(status);
  },
});
