// The page's worker: it holds the core (TesselCore, compiled from C++, defined just before this
// script in the same Blob, with its WebAssembly in coreWebAssembly as base64) and the one firmware, and does every command's work away from the
// page's main thread, so that a firmware of tens of MiB opens while the page stays responsive.
// Long work goes in pieces, with a pause between them in which a Cancel can arrive.
"use strict";

// Bytes read from a file at a time (each read is a trip to the browser, so not too few), and
// files taken by one step of Load All PNGs.
const CHUNK_BYTES = 16 << 20;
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

// Copies `file` into the module's memory at `start`, a piece at a time; false when cancelled.
async function copyInto(file, start) {
  const reader = new FileReaderSync();
  for (let offset = 0; offset < file.size; offset += CHUNK_BYTES) {
    const piece = new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, offset + CHUNK_BYTES)));
    core.HEAPU8.set(piece, start + offset);
    progress(offset + piece.length, file.size);
    // The pause lets a Cancel in.
    await pause();
    if (cancelled) {
      return false;
    }
  }
  return true;
}

const commands = {
  async start({ catalogue }) {
    const binary = atob(coreWebAssembly);
    const wasmBinary = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) {
      wasmBinary[i] = binary.charCodeAt(i);
    }
    core = await TesselCore({ wasmBinary });
    return call("page_use_catalogue", "string", ["string"], [JSON.stringify(catalogue)]);
  },

  async open({ file }) {
    const start = core._page_reserve_firmware(file.size);
    if (start !== 0) {
      progress(0, file.size);
      if (!(await copyInto(file, start))) {
        core._page_reserve_firmware(0);
        return { cancelled: true };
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
