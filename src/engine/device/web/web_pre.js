// Before the game starts: the store folder is IndexedDB's, read back whole before main runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  addRunDependency('pelloria-store');
  FS.syncfs(true, function () {
    removeRunDependency('pelloria-store');
  });
});
