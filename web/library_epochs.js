// Helpers of the browser's runtime that SDL's code calls from its own
// JavaScript, pulled into the build (SDL's audio resumes after a gesture).
mergeInto(LibraryManager.library, {
  epochs_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  epochs_runtime_helpers: function () {},
});
