// The page's main thread: it reads what the user chooses, hands it to the worker, which holds
// the core and the firmware, and shows what comes back. Every text it shows comes from the
// worker's table of texts, in the language of the browser's first language with a catalogue.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  // Zoom by whole steps, as the window's view does.
  const ZOOM_STEPS = [1, 2, 3, 4, 6, 8, 12, 16];

  // What the page shows, all of it from the worker's answers.
  const state = {
    texts: {},
    name: "",
    ids: [],
    idOnShow: null,
    modified: false,
    canUndo: false,
    canRedo: false,
    holdsFirmware: false,
    opened: false,
    busy: false,
    zoom: 1,
  };

  // --- The worker ------------------------------------------------------------------------

  const workerSource = $("worker-source").textContent;
  const worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" })));
  let serial = 0;
  const waiting = new Map();
  let onProgress = null;

  worker.onmessage = ({ data }) => {
    if (data.progress) {
      if (onProgress) {
        onProgress(data.progress);
      }
      return;
    }
    if (data.question) {
      askToSkipRefusedFiles(data.question).then((goOn) => worker.postMessage({ goOn }));
      return;
    }
    const resolve = waiting.get(data.serial);
    waiting.delete(data.serial);
    resolve(data.result);
  };

  // Each command's time is measured (performance.measure, "tessel:COMMAND"), which the page's
  // benchmarks read.
  function ask(command, args, transfer = []) {
    serial += 1;
    const started = performance.now();
    worker.postMessage({ serial, command, arguments: args }, transfer);
    return new Promise((resolve) => waiting.set(serial, resolve)).then((result) => {
      performance.measure(`tessel:${command}`, { start: started });
      return result;
    });
  }

  // A command that may take long: the progress bar with Cancel, every command held meanwhile.
  async function run(command, args) {
    state.busy = true;
    updateCommands();
    const bar = $("progress-bar");
    bar.value = 0;
    const shown = setTimeout(() => {
      $("progress").hidden = false;
    }, 150);
    onProgress = ({ done, total }) => {
      bar.max = Math.max(total, 1);
      bar.value = done;
    };
    try {
      return await ask(command, args);
    } finally {
      clearTimeout(shown);
      onProgress = null;
      $("progress").hidden = true;
      state.busy = false;
      updateCommands();
    }
  }

  // --- Texts -----------------------------------------------------------------------------

  // The window's menu entries carry a mnemonic (&) and their keys after a tab.
  function labelOf(text) {
    return text.split("\t")[0].replace(/&(.)/g, "$1").replace(/\.\.\.$|…$/, "").trim();
  }
  function keysOf(text) {
    return text.includes("\t") ? text.split("\t")[1] : "";
  }

  function applyTexts() {
    const { texts } = state;
    for (const element of document.querySelectorAll("[data-text]")) {
      const text = texts[element.dataset.text] || "";
      const target = element.querySelector(".label") || element;
      // A question's words ("Select a folder:") name a button without their colon.
      const label = labelOf(text);
      target.textContent = element.classList.contains("command") ? label.replace(/:$/, "") : label;
      const keys = keysOf(text);
      const control = element.matches("label") ? element.querySelector("input") : element;
      if (keys && control) {
        control.setAttribute("aria-keyshortcuts", keys.replace(/Ctrl/g, "Control").replace(/\+\+$/, "+Plus"));
      }
      const help = texts[`${element.dataset.text}Help`];
      if (help) {
        element.title = keys ? `${help} (${keys})` : help;
      }
    }
    for (const label of document.querySelectorAll("label.command, label.toggle")) {
      const input = label.querySelector("input");
      input.setAttribute("aria-label", labelOf(texts[label.dataset.text] || ""));
    }
    $("image-id").setAttribute("aria-label", labelOf(texts.imageId));
    document.documentElement.lang = state.language;
  }

  // The browser's first language that has a catalogue; English otherwise.
  function chooseLanguage(catalogues) {
    for (const wanted of navigator.languages || [navigator.language]) {
      const language = String(wanted).toLowerCase();
      for (const candidate of [language, language.split("-")[0]]) {
        if (candidate === "en") {
          return { language: "en", catalogue: {} };
        }
        const found = Object.keys(catalogues).find((name) => name.toLowerCase().replace("_", "-") === candidate);
        if (found) {
          return { language: found.replace("_", "-"), catalogue: catalogues[found] };
        }
      }
    }
    return { language: "en", catalogue: {} };
  }

  // --- Messages and questions ------------------------------------------------------------

  // Shows `text` (and `detail`) with the caption "Oops!" and the answers given; resolves with
  // the answer chosen, or null when the dialog was closed with Escape.
  function showMessage(text, detail = "", answers = [{ text: state.texts.ok, value: true }], caption = state.texts.oops) {
    const dialog = $("message");
    $("message-caption").textContent = caption;
    $("message-text").textContent = text;
    $("message-detail").textContent = detail || "";
    const row = $("message-answers");
    row.replaceChildren();
    return new Promise((resolve) => {
      for (const answer of answers) {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = labelOf(answer.text);
        button.addEventListener("click", () => {
          dialog.returnValue = "answered";
          dialog.close();
          resolve(answer.value);
        });
        row.append(button);
      }
      dialog.addEventListener("cancel", () => resolve(null), { once: true });
      dialog.showModal();
      row.firstChild.focus();
    });
  }

  function showRefusal(refusal) {
    return showMessage(refusal.message, refusal.detail);
  }

  function askToSkipRefusedFiles(refusal) {
    const { texts } = state;
    return showMessage(refusal.message, refusal.detail, [
      { text: texts.skipRefused, value: true },
      { text: texts.stopLoading, value: false },
    ]).then((goOn) => goOn === true);
  }

  // --- What the page shows ---------------------------------------------------------------

  function take(answer) {
    for (const key of ["modified", "canUndo", "canRedo", "holdsFirmware"]) {
      if (key in answer) {
        state[key] = answer[key];
      }
    }
    updateTitle();
    updateCommands();
    return answer;
  }

  function updateTitle() {
    const { texts } = state;
    document.title = state.name
      ? state.name + (state.modified ? texts.unsavedMark : "") + texts.titleSuffix
      : texts.appTitle;
  }

  function updateCommands() {
    const idle = !state.busy;
    const held = idle && state.holdsFirmware;
    const shown = held && state.idOnShow !== null;
    const enable = (id, on) => {
      $(id).disabled = !on;
      const label = $(id).closest("label");
      if (label) {
        label.classList.toggle("disabled", !on);
      }
    };
    enable("open", idle);
    enable("save", held);
    enable("save-as", held);
    enable("load-png", held && state.opened);
    enable("load-all-pngs", held && state.opened);
    enable("load-all-pngs-folder", held && state.opened);
    enable("undo", held && state.canUndo);
    enable("redo", held && state.canRedo);
    enable("export-png", shown);
    enable("export-all-pngs", held);
    enable("zoom-in", shown && state.zoom < ZOOM_STEPS[ZOOM_STEPS.length - 1]);
    enable("zoom-out", shown && state.zoom > ZOOM_STEPS[0]);
    enable("actual-size", shown && state.zoom !== 1);
    enable("image-id", held && state.opened);
    enable("all-formats", idle);
  }

  function fillList(ids, keep) {
    state.ids = ids;
    const select = $("image-id");
    const options = ids.map((id, index) => new Option(String(id), String(index)));
    select.replaceChildren(...options);
    let index = keep !== null && keep !== undefined ? ids.indexOf(keep) : -1;
    if (index < 0) {
      index = ids.length ? 0 : -1;
    }
    select.selectedIndex = index;
    return showPicture(index < 0 ? null : ids[index]);
  }

  async function showPicture(id) {
    state.idOnShow = id;
    const canvas = $("preview");
    let width = 0;
    let height = 0;
    let description = "";
    if (id !== null) {
      const answer = await ask("picture", { id });
      if (answer.shown) {
        ({ width, height, description } = answer);
        canvas.width = width;
        canvas.height = height;
        if (width > 0 && height > 0) {
          canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(answer.rgba.buffer), width, height), 0, 0);
        }
      }
    }
    if (width === 0 || height === 0) {
      canvas.width = 0;
      canvas.height = 0;
    }
    $("width").value = String(width);
    $("height").value = String(height);
    applyZoom();
    $("hint").hidden = state.opened;
    // What a screen reader says of the picture on show, each time it changes.
    $("announcement").textContent = description;
    updateCommands();
  }

  function applyZoom() {
    const canvas = $("preview");
    canvas.style.width = `${canvas.width * state.zoom}px`;
    canvas.style.height = `${canvas.height * state.zoom}px`;
  }

  function zoomBy(step) {
    const index = ZOOM_STEPS.indexOf(state.zoom) + step;
    state.zoom = ZOOM_STEPS[Math.min(Math.max(index, 0), ZOOM_STEPS.length - 1)];
    applyZoom();
    updateCommands();
  }

  // --- Commands --------------------------------------------------------------------------

  // Before another firmware replaces one with unsaved changes: Save, Open without Saving, or
  // Cancel. True when the open may go on.
  async function mayReplaceFirmware() {
    if (!state.modified) {
      return true;
    }
    const { texts } = state;
    const answer = await showMessage(texts.saveQuestion, "", [
      { text: texts.saveAnswer, value: "save" },
      { text: texts.openWithoutSaving, value: "discard" },
      { text: texts.cancel, value: null },
    ], texts.saveBeforeOpening);
    if (answer === "save") {
      await save();
      return true;
    }
    return answer === "discard";
  }

  async function open(file) {
    if (!file || !(await mayReplaceFirmware())) {
      return;
    }
    const started = performance.now();
    const answer = await run("open", { file });
    if (answer.cancelled) {
      return;
    }
    // A refused file leaves the title, the list and the preview as they were, although the
    // firmware they show is given up, as the window does.
    take(answer);
    if (answer.error) {
      await showRefusal(answer.error);
      return;
    }
    state.name = file.name;
    state.opened = true;
    updateTitle();
    // The list is enabled while it is empty: enabling a list of thousands of entries makes the
    // browser style every entry again.
    updateCommands();
    state.zoom = 1;
    await fillList(answer.ids, null);
    performance.measure("tessel:open-and-list", { start: started });
    $("image-id").focus();
  }

  async function loadPng(file) {
    if (!file || state.idOnShow === null) {
      return;
    }
    const answer = take(await ask("loadPng", { id: state.idOnShow, file }));
    if (answer.error) {
      await showRefusal(answer.error);
      return;
    }
    await showPicture(state.idOnShow);
  }

  // `files` are the chosen files; from a folder, each carries its path inside it.
  async function loadAllPngs(files) {
    if (!files.length) {
      return;
    }
    const inFolder = files[0].webkitRelativePath || "";
    const folder = inFolder.includes("/") ? inFolder.split("/")[0] : "";
    const chosen = files.map((file) => ({ file, path: folder ? file.webkitRelativePath : file.name }));
    const answer = take(await run("loadAllPngs", { files: chosen, folder }));
    if (answer.error) {
      await showRefusal(answer.error);
      return;
    }
    if (answer.failure) {
      await showMessage(state.texts.unexpected);
    }
    await showPicture(state.idOnShow);
  }

  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function save() {
    const answer = take(await ask("save"));
    download(answer.bytes, state.name, "application/octet-stream");
    updateTitle();
  }

  // Where the browser lets a page ask where to save: the file chosen, written there.
  async function saveAs() {
    let handle;
    try {
      handle = await window.showSaveFilePicker({ suggestedName: state.name });
    } catch {
      return;
    }
    const answer = await ask("save");
    const writable = await handle.createWritable();
    await writable.write(answer.bytes);
    await writable.close();
    state.name = handle.name;
    take(answer);
  }

  async function undoOrRedo(command) {
    take(await ask(command));
    await showPicture(state.idOnShow);
  }

  async function exportPng() {
    if (state.idOnShow === null) {
      return;
    }
    const answer = take(await ask("exportPng", { id: state.idOnShow }));
    if (answer.error) {
      await showRefusal(answer.error);
      return;
    }
    download(answer.bytes, `pic${state.idOnShow}.png`, "image/png");
  }

  async function exportAllPngs() {
    const answer = take(await run("exportAllPngs"));
    if (answer.error) {
      await showRefusal(answer.error);
      return;
    }
    const base = state.name.replace(/\.[^.]*$/, "") || "pictures";
    download(answer.bytes, `${base}.zip`, "application/zip");
  }

  async function chooseFormats() {
    const answer = take(await ask("chooseFormats", { all: $("all-formats").checked }));
    if (state.opened) {
      await fillList(answer.ids, state.idOnShow);
    }
  }

  // Dropped files: one firmware, or PNG files only, as the window takes them.
  async function drop(files) {
    if (state.busy || !files.length) {
      return;
    }
    const pngs = files.filter((file) => /\.png$/i.test(file.name));
    if (pngs.length === files.length && !state.holdsFirmware) {
      await showMessage(state.texts.noFirmwareToLoadInto);
    } else if (pngs.length === files.length) {
      await (pngs.length === 1 ? loadPng(pngs[0]) : loadAllPngs(pngs));
    } else if (files.length === 1 && pngs.length === 0) {
      await open(files[0]);
    } else {
      await showMessage(state.texts.dropOneFirmwareOrPngs);
    }
  }

  // --- Wiring ----------------------------------------------------------------------------

  function chosen(input, handle) {
    input.addEventListener("change", async () => {
      const files = Array.from(input.files);
      input.value = "";
      await handle(files);
    });
  }

  chosen($("open"), (files) => open(files[0]));
  chosen($("load-png"), (files) => loadPng(files[0]));
  chosen($("load-all-pngs"), loadAllPngs);
  chosen($("load-all-pngs-folder"), loadAllPngs);
  $("save").addEventListener("click", save);
  $("save-as").addEventListener("click", saveAs);
  $("undo").addEventListener("click", () => undoOrRedo("undo"));
  $("redo").addEventListener("click", () => undoOrRedo("redo"));
  $("export-png").addEventListener("click", exportPng);
  $("export-all-pngs").addEventListener("click", exportAllPngs);
  $("zoom-in").addEventListener("click", () => zoomBy(1));
  $("zoom-out").addEventListener("click", () => zoomBy(-1));
  $("actual-size").addEventListener("click", () => zoomBy(-ZOOM_STEPS.length));
  $("checkerboard").addEventListener("change", () => {
    $("preview-area").classList.toggle("checkerboard", $("checkerboard").checked);
  });
  $("all-formats").addEventListener("change", chooseFormats);
  $("image-id").addEventListener("change", () => {
    const index = $("image-id").selectedIndex;
    showPicture(index < 0 ? null : state.ids[index]);
  });
  $("cancel").addEventListener("click", () => worker.postMessage({ cancel: true }));

  const area = $("preview-area");
  area.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    drop(Array.from(event.dataTransfer.files));
  });

  // The window's keys, where the browser lets a page have them.
  const keys = [
    { key: "o", ctrl: true, shift: false, run: () => $("open").click() },
    { key: "s", ctrl: true, shift: false, run: () => $("save").click() },
    { key: "s", ctrl: true, shift: true, run: () => $("save-as").click() },
    { key: "l", ctrl: true, shift: false, run: () => $("load-png").click() },
    { key: "l", ctrl: true, shift: true, run: () => $("load-all-pngs").click() },
    { key: "z", ctrl: true, shift: false, run: () => $("undo").click() },
    { key: "z", ctrl: true, shift: true, run: () => $("redo").click() },
    { key: "e", ctrl: true, shift: false, run: () => $("export-png").click() },
    { key: "e", ctrl: true, shift: true, run: () => $("export-all-pngs").click() },
    { key: "+", ctrl: true, shift: null, run: () => $("zoom-in").click() },
    { key: "=", ctrl: true, shift: null, run: () => $("zoom-in").click() },
    { key: "-", ctrl: true, shift: null, run: () => $("zoom-out").click() },
    { key: "0", ctrl: true, shift: null, run: () => $("actual-size").click() },
  ];
  document.addEventListener("keydown", (event) => {
    if ($("message").open || event.altKey) {
      return;
    }
    const ctrl = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    const found = keys.find((entry) => entry.key === key && entry.ctrl === ctrl && (entry.shift === null || entry.shift === event.shiftKey));
    if (found) {
      event.preventDefault();
      found.run();
    }
  });

  // Closing or reloading the page with unsaved changes asks first; a browser shows its own
  // question for that.
  window.addEventListener("beforeunload", (event) => {
    if (state.modified) {
      event.preventDefault();
      event.returnValue = "";
    }
  });

  async function start() {
    const catalogues = JSON.parse($("catalogues").textContent);
    const { language, catalogue } = chooseLanguage(catalogues);
    state.language = language;
    const answer = await ask("start", { catalogue });
    state.texts = answer.texts;
    applyTexts();
    take(answer);
    if (typeof window.showSaveFilePicker === "function") {
      $("save-as").hidden = false;
    }
    if ("webkitdirectory" in $("load-all-pngs-folder")) {
      $("load-all-pngs-folder-label").hidden = false;
    }
    await showPicture(null);
    document.body.dataset.ready = "true";
    performance.mark("tessel:ready");
  }

  start();
})();
