// The page's side of the web devices (declared in web_page.h), linked with --js-library.
mergeInto(LibraryManager.library, {
  $pelloriaPage: {
    syncing: false,
    syncAgain: false,
    backPresses: 0,
    sync: function () {
      if (pelloriaPage.syncing) {
        pelloriaPage.syncAgain = true;
        return;
      }
      pelloriaPage.syncing = true;
      FS.syncfs(false, function () {
        pelloriaPage.syncing = false;
        if (pelloriaPage.syncAgain) {
          pelloriaPage.syncAgain = false;
          pelloriaPage.sync();
        } else if (Module.onStoreSynced) {
          Module.onStoreSynced();
        }
      });
    },
  },

  pelloria_page_persist_store__deps: ['$pelloriaPage'],
  pelloria_page_persist_store: function () {
    pelloriaPage.sync();
  },

  pelloria_page_save_photo: function (png, size) {
    var bytes = HEAPU8.slice(png, png + size);
    var stamp = new Date().toISOString().replace(/[:.]/g, '-');
    var name = 'Pelloria-' + stamp + '.png';
    var blob = new Blob([bytes], { type: 'image/png' });
    var download = function () {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    };
    if (Module.onPhoto) Module.onPhoto(name, bytes.length);
    var file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
    if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file] }).catch(function (error) {
        // Dismissing the sheet is the player's choice; any other refusal still saves the photo.
        if (!error || error.name !== 'AbortError') download();
      });
    } else {
      download();
    }
  },

  pelloria_page_visible: function () {
    return document.visibilityState === 'visible' ? 1 : 0;
  },

  pelloria_page_take_back_presses__deps: ['$pelloriaPage'],
  pelloria_page_take_back_presses: function () {
    if (!pelloriaPage.listening) {
      pelloriaPage.listening = true;
      // One history entry of the game's own catches the browser's (and Android's) back.
      history.pushState({ pelloria: true }, '');
      window.addEventListener('popstate', function () {
        if (pelloriaPage.leaving) return;
        pelloriaPage.backPresses++;
        history.pushState({ pelloria: true }, '');
      });
    }
    var presses = pelloriaPage.backPresses;
    pelloriaPage.backPresses = 0;
    return presses;
  },

  pelloria_page_go_back__deps: ['$pelloriaPage'],
  pelloria_page_go_back: function () {
    pelloriaPage.leaving = true;
    history.go(-2);
  },

  // SDL's audio calls these two from its inline JavaScript, which declares no dependencies.
  pelloria_page_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  pelloria_page_started: function () {
    if (Module.onStarted) Module.onStarted();
  },

  pelloria_page_frame: function (gameSeconds) {
    Module.gameSeconds = gameSeconds;
  },
});
