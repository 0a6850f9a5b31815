// JavaScript that the web build links beside the game (cmake/WebSite.cmake): the helpers of
// emscripten's own library that the SDL built here calls but does not ask for itself.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the browser's sound at the first touch with autoResumeAudioContext.
  tollkeep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tollkeep_sdl_helpers: function () {}
});
