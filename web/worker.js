// The page's worker: it holds the core (TesselCore, compiled from C++, defined just before this
// script in the same Blob, with its WebAssembly in coreWebAssembly as base64) and the one firmware, and does every command's work away from the
// page's main thread, so that a firmware of tens of MiB opens while the page stays responsive.
// Long work goes in pieces, with a pause between them in which a Cancel can arrive.
"use strict";

// The most bytes of a file read at a time, and files taken by one step of Load All PNGs.
const PIECE_BYTES = 1 << 20;
const FILES_PER_STEP = 8;

let core = null;
let cancelled = false;
// The answer to the go-on question of Load All PNGs, once the page gives it.
let answerGoOn = null;
// Each run of Load All PNGs writes its files into a folder of its own in the module's memory.
let runFolder = 0;

function call(name, returnType, argumentTypes, values) {
  const text = core.ccall(name, returnType, argumentTypes, values);
  return returnType === "string" ? JSON.parse(text) : text;
}

function resultBytes(size) {
  const start = core._page_result_bytes();
  return core.HEAPU8.slice(start, start + size);
}

function progress(done, total) {
  postMessage({ progress: { done, total } });
}

function pause() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

// Copies `file` into the module's memory at `start`: "copied", "cancelled", or "short" when the
// file ended before its size. The file is read as a stream into one small piece, used again for
// every read, and each piece is copied on while the browser reads the next, so that reading and
// copying overlap. Row "Opening and listing a 64 MiB firmware of 5,000 pictures vs tessel-cli
// list": reading the file this way took 56 to 64 ms, and 118 ms in pieces of 16 MiB through
// FileReaderSync; copying 64 MiB into the module's fresh memory alone takes 49 ms, the system's
// faults in its pages.
async function copyInto(file, start) {
  const reader = file.stream().getReader({ mode: "byob" });
  let piece = new ArrayBuffer(Math.min(PIECE_BYTES, file.size));
  let offset = 0;
  try {
    while (offset < file.size) {
      const { done, value } = await reader.read(new Uint8Array(piece, 0, Math.min(piece.byteLength, file.size - offset)));
      if (done) {
        break;
      }
      core.HEAPU8.set(value, start + offset);
      offset += value.length;
      piece = value.buffer;
      progress(offset, file.size);
      // Each read lets a Cancel in.
      if (cancelled) {
        await reader.cancel();
        return "cancelled";
      }
    }
  } finally {
    reader.releaseLock();
  }
  return offset === file.size ? "copied" : "short";
}

const commands = {
  async start({ catalogue }) {
    const binary = atob(coreWebAssembly);
    const wasmBinary = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) {
      wasmBinary[i] = binary.charCodeAt(i);
    }
    core = await TesselCore({ wasmBinary });
    core._page_warm_up();
    return call("page_use_catalogue", "string", ["string"], [JSON.stringify(catalogue)]);
  },

  async open({ file }) {
    const start = core._page_reserve_firmware(file.size);
    if (start !== 0) {
      progress(0, file.size);
      let copied;
      try {
        copied = await copyInto(file, start);
      } catch (error) {
        // The browser could not read it: gone, or changed since it was chosen.
        return call("page_open_unreadable", "string", ["string", "number", "string"], [file.name, 0, String(error.message || error)]);
      }
      if (copied === "cancelled") {
        core._page_reserve_firmware(0);
        return { cancelled: true };
      }
      if (copied === "short") {
        return call("page_open_unreadable", "string", ["string", "number", "string"], [file.name, 1, ""]);
      }
    }
    return call("page_open", "string", ["string", "number"], [file.name, file.size]);
  },

  async picture({ id }) {
    const answer = call("page_picture", "string", ["number"], [id]);
    if (answer.shown) {
      answer.rgba = resultBytes(answer.width * answer.height * 4);
    }
    return answer;
  },

  async chooseFormats({ all }) {
    return call("page_choose_formats", "string", ["number"], [all ? 1 : 0]);
  },

  async loadPng({ id, file }) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const start = core._page_reserve(bytes.length);
    if (start !== 0 || bytes.length === 0) {
      core.HEAPU8.set(bytes, start);
    }
    return call("page_load_png", "string", ["number", "string"], [id, file.name]);
  },

  // `files` are {file, path}: a path inside `folder` when a folder was chosen, else the name.
  async loadAllPngs({ files, folder }) {
    runFolder += 1;
    const root = `/run${runFolder}`;
    core.FS.mkdir(root);
    core.FS.chdir(root);
    try {
      for (const [index, { file, path }] of files.entries()) {
        const slash = path.lastIndexOf("/");
        if (slash > 0) {
          core.FS.mkdirTree(path.slice(0, slash));
        }
        core.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        progress(index + 1, files.length);
        if (cancelled) {
          return { cancelled: true };
        }
      }
      const names = JSON.stringify(files.map(({ path }) => path));
      let answer = call("page_load_all_begin", "string", ["string", "string"], [folder, names]);
      while (!answer.error && answer.state !== "over") {
        progress(answer.done, answer.total);
        await pause();
        if (cancelled) {
          return { ...call("page_load_all_end", "string", ["number"], [1]), cancelled: true };
        }
        if (answer.state === "stopped") {
          // The question shows the refusal; Stop keeps what was replaced before the file.
          postMessage({ question: answer.refusal });
          const goOn = await new Promise((resolve) => {
            answerGoOn = resolve;
          });
          answer = goOn
            ? call("page_load_all_skip", "string", [], [])
            : call("page_load_all_end", "string", ["number"], [0]);
        } else {
          answer = call("page_load_all_step", "string", ["number"], [FILES_PER_STEP]);
        }
      }
      return answer;
    } finally {
      core.FS.chdir("/");
      removeTree(root);
    }
  },

  async undo() {
    return call("page_undo", "string", [], []);
  },

  async redo() {
    return call("page_redo", "string", [], []);
  },

  async save() {
    const answer = call("page_save", "string", [], []);
    answer.bytes = resultBytes(answer.size);
    return answer;
  },

  async exportPng({ id }) {
    const answer = call("page_export_png", "string", ["number"], [id]);
    if (!answer.error) {
      answer.bytes = resultBytes(answer.size);
    }
    return answer;
  },

  async exportAllPngs() {
    const answer = call("page_export_all_pngs", "string", [], []);
    if (!answer.error) {
      answer.bytes = resultBytes(answer.size);
    }
    return answer;
  },
};

function removeTree(path) {
  const { FS } = core;
  for (const name of FS.readdir(path)) {
    if (name === "." || name === "..") {
      continue;
    }
    const child = `${path}/${name}`;
    if (FS.isDir(FS.stat(child).mode)) {
      removeTree(child);
    } else {
      FS.unlink(child);
    }
  }
  FS.rmdir(path);
}

// One command at a time: the page sends the next only once this one has answered. A Cancel and
// the answer to a question arrive while a command runs.
let running = Promise.resolve();
onmessage = ({ data }) => {
  if (data.cancel) {
    cancelled = true;
    return;
  }
  if ("goOn" in data) {
    if (answerGoOn) {
      answerGoOn(data.goOn);
      answerGoOn = null;
    }
    return;
  }
  running = running.then(async () => {
    cancelled = false;
    let result;
    try {
      result = await commands[data.command](data.arguments || {});
    } catch (error) {
      result = { failure: String(error) };
    }
    const transfer = [];
    for (const key of ["rgba", "bytes"]) {
      if (result && result[key]) {
        transfer.push(result[key].buffer);
      }
    }
    postMessage({ serial: data.serial, result }, transfer);
  });
};
